#pragma once
// The secret masking lives with the platform layer, so that every log and
// message box of the program can use it.
#include "platform/Secrets.h"
