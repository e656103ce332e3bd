/*
 * Defines the one shared pointer, null until a front end is installed.
 */
#include "engine/device/frontend.h"

PageFrontEnd* FrontEnd = nullptr;
