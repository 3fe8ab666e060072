// U_PODPISI_S: the form of one signing position (SPRAV kind 16) of a document type; called
// only by PODPISI_S through the request protocol, with the document type in SPR:ID_SPAR of
// the buffer (GLOBALREQUEST 1 insert, 2 change, 3 delete; GLOBALRESPONSE, VCRREQUEST back).
#pragma once

void U_PODPISI_S();
