// The page backend's configuration from the viewer's settings, which the
// page's address gives as the environment; checked as everywhere.
#pragma once
#include "platform/web.h"

WebConfig PageConfigFromSettings();
