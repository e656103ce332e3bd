/*
 * Resets the folder and simulator state, then checks what is left: three relative folders ending
 * in a backslash, an empty root and version 0.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "engine/state/folders.h"
#include "engine/state/simkind.h"

TEST(InitialState, FoldersStartAtTheProductDefaults) {
    ResetFolderState();
    EXPECT_STREQ(Folders.ConfigFolder, "Skyhollow\\Config\\");
    EXPECT_STREQ(Folders.DataFolder, "Skyhollow\\Data\\");
    EXPECT_STREQ(Folders.BackupFolder, "Skyhollow\\Backup\\");
    EXPECT_EQ(Folders.RootFolder[0], '\0');
    ResetSimKind();
    EXPECT_EQ(Sim.SimVersion, 0);
}
