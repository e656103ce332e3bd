#pragma once
// The Admin program's own log: "ADMIN_<stamp>.log" in the data folder's
// Logs, each line tagged "Admin.EXE:: ". Called first at the program's start.
void UseAdminLog();
