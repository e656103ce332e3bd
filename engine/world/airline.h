#pragma once
// The selected airline's files.

// Reads the economics record of the selected airline (or the shared file in
// Config). 1 read (also when no airline is selected), -1 neither file exists.
int LoadEconomics();
