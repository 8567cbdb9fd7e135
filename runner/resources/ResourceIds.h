// Numbers of the resources that the program loads by number; shared by the
// resource script and the code.
#pragma once

#define KESTRO_ICON_RUNNING 159
#define KESTRO_ICON_PAUSED 161
#define KESTRO_MENU_TRAY 162
#define KESTRO_CMD_PAUSED 163
#define KESTRO_CMD_EXIT 164

// The input box and its controls; OK and Cancel are the system's IDOK and
// IDCANCEL.
#define KESTRO_DIALOG_INPUT 1000
#define KESTRO_INPUT_EDIT 1001
#define KESTRO_INPUT_PROMPT 1002
