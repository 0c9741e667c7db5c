// The process-wide state of the settings: the preference store and its stand-in on a thread.
#pragma once

#include "platform/ProcessState.h"

StateLayer SettingsState();
