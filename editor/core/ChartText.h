// The one text rendering of a session's chart, dependency lines and log.
#pragma once
