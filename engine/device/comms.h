#pragma once
// The pages through which the captain talks to dispatch, ATC and the
// cabin: Communications (35), Request (63) and Announcements (55).

void DrawCommunications();
void CommunicationsAction(int code);
void DrawRequest();
void RequestAction(int code);
void DrawAnnouncements();
void AnnouncementsAction(int code);
