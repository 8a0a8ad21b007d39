// The start game screen: player name, game mode, instructions; BACK and NEXT.
#pragma once
#include <cstdint>
#include "platform/types.h"

extern int32_t g_nameCursor;
extern int32_t g_confirmOpen;
extern int32_t g_nameWarned;

void StartGameInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void StartGameFrame();
