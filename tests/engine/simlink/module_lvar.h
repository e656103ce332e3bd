#pragma once
// An L: value as the module's last reply would carry it, for tests that
// need one without a module.
#include <gtest/gtest.h>

#include "engine/simlink/modulelink.h"
#include "engine/simlink/vars.h"
#include "engine/state/simlink.h"

inline void SetModuleLvar(const char* text, double value) {
    double v = 0;
    GetLVar(text, &v, nullptr, nullptr);  // registers it first
    char key[256];
    LvarKey(text, key, sizeof key);
    const int slot = FindLvar(key);
    ASSERT_GE(slot, 0);
    ModuleLink.Arrived = 1;
    if (ModuleLink.PollReplies < 1) ModuleLink.PollReplies = 1;
    ModuleLink.Values[LvarTable.ValueSlot[slot]] = value;
}
