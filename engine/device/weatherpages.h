#pragma once
// The weather pages: Wx Request (37), the weather display (38), Cloud
// Layers (43), Winds Aloft (44) and Significant Wx (71). They ask the
// weather service for reports and show what it decoded.

void DrawWxRequest();
void WxRequestAction(int code);
void DrawWeather();
void WeatherAction(int code);
void DrawCloudLayers();
void CloudLayersAction(int code);
void DrawWindsAloft();
void WindsAloftAction(int code);
void DrawSignificantWx();
void SignificantWxAction(int code);

// Cloud-layer rows page 43 shows and wind levels page 44 shows at most.
constexpr int CloudRowsShown = 8;
constexpr int WindLevelsShown = 12;
