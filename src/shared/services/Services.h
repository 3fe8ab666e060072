// The common-services library as the procedures call it: message boxes (SOOB, SQLERR), rights
// (DOSTUP, DOSSPRAV), single values (GET_STRING, GET_SPRAV, GET_PARAM, FIO, F_SEQ), long texts
// (GET_COMMENT), and the one helper that makes SQL literals (svc::sqlLiteral).
#pragma once

#include "shared/services/Comment.h"
#include "shared/services/Lookups.h"
#include "shared/services/Messages.h"
#include "shared/services/Rights.h"
#include "shared/services/SqlText.h"
