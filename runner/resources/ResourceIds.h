// Numbers of the resources that the program loads by number; shared by the
// resource script and the code.
#pragma once

#define KESTRO_ICON_RUNNING 159
#define KESTRO_ICON_PAUSED 161
#define KESTRO_MENU_TRAY 162
#define KESTRO_CMD_PAUSED 163
#define KESTRO_CMD_EXIT 164
