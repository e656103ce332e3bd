#pragma once
// The interpreter's effect steps: every cycle the effects' lifetimes; once
// a second the bombardments, then the spent explosions at the table's end.
void RunEffects();
void RunBombardments();
void DropSpentExplosions();
