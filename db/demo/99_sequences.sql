-- Runs after every demo file: each sequence is raised above the largest id its table holds,
-- so that a new row never draws the id of a demo row, whichever file added that row.

SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE n BIGINT;
BEGIN
    SELECT COALESCE(MAX(ID_SPR), 0) FROM SPRAV INTO :n;
    IF (n > GEN_ID(S_SPRAV, 0)) THEN n = GEN_ID(S_SPRAV, n - GEN_ID(S_SPRAV, 0));
    SELECT COALESCE(MAX(ID_SOTR), 0) FROM SOTR INTO :n;
    IF (n > GEN_ID(S_SOTR, 0)) THEN n = GEN_ID(S_SOTR, n - GEN_ID(S_SOTR, 0));
    SELECT COALESCE(MAX(ID_KTS), 0) FROM KTS INTO :n;
    IF (n > GEN_ID(S_KTS, 0)) THEN n = GEN_ID(S_KTS, n - GEN_ID(S_KTS, 0));
    SELECT COALESCE(MAX(ID_OB), 0) FROM OBOR INTO :n;
    IF (n > GEN_ID(S_OBOR, 0)) THEN n = GEN_ID(S_OBOR, n - GEN_ID(S_OBOR, 0));
    SELECT COALESCE(MAX(ID_FLE), 0) FROM FILEESK INTO :n;
    IF (n > GEN_ID(S_FILEESK, 0)) THEN n = GEN_ID(S_FILEESK, n - GEN_ID(S_FILEESK, 0));
END^
SET TERM ; ^
