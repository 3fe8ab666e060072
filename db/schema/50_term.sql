-- TERM: the users' phrase books, one row per phrase; no key of its own (a phrase is told
-- apart by its owner and its text), read by owner.

CREATE TABLE TERM (
    SOT_TRM INTEGER,
    TXT_TRM VARCHAR(300)
);

CREATE INDEX I_TERM_SOT ON TERM (SOT_TRM);
