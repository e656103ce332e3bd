#pragma once
// Readers of two simulator-side files the Administrator uses: the list of
// external weather programs (Config\Externals.cfg, with the iso_wx.dat
// entry) and the simulator's scenery library (Scenery.cfg).

// Fills ExternalWeatherList from the start: -1 when Externals.cfg cannot
// be opened, else 1. Without an "ORVO ISO" entry, an iso_wx.dat in the
// product's Config folder is added as one.
int LoadExternals();

// Fills SceneryAreaList from the start from <folder>\MICROSOFT\FSX\SCENERY.CFG
// (simulator kind 10) or <folder>\MICROSOFT\FS9\SCENERY.CFG, else from
// Scenery.cfg in the root folder (root: null for the product's root
// folder): -1 when neither opens, else 1. Only areas with a LOCAL folder
// are counted. Its lines go to log (null: the product's log).
int ReadSceneryCfg(const char* folder, int simKind, const char* root = nullptr,
                   int (*log)(const char* text) = nullptr);
