#pragma once
// What the airport, runway and parking code calls in neighbouring areas.
#include "engine/device/messages.h"    // ReplyDelayed
#include "engine/weather/metarcache.h"  // FetchMetar
#include "engine/weather/wind.h"        // CalcWindComponents, RunwayLengthCheck
#include "engine/world/alternates.h"    // CustomsText
#include "engine/world/exceptions.h"    // LoadExceptions, GetExceptionCount
#include "engine/world/schedule.h"      // NumericIcaoOk
