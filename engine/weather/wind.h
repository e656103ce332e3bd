#pragma once
// Wind components on a heading and the runway-length test the runway choice
// and the dispatch use.

// Headwind and crosswind of a wind on a heading; always 1.
int CalcWindComponents(int heading, int windDirection, int windSpeed, double* headwind, double* crosswind);
// 1 when the airport's usable runway is shorter than required, else 2. The
// usable length is the whole runway for grass-capable aircraft and soft
// surfaces, else the hard runway.
int RunwayLengthCheck(int required, int index);
