// The one rectangle type lives with the platform's services; the menus still include it from here.
#pragma once
#include "platform/hit_rect.h"
