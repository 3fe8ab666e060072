-- COMMENT: long texts by kind, owner and second owner; columns in the order that inserts
-- without a column list rely on. A UTF8 text column holds at most 8191 characters.

CREATE TABLE COMMENT (
    CM_TAB SMALLINT,
    CM_ID  INTEGER,
    COMS   VARCHAR(8191),
    CM_MTP INTEGER
);

CREATE INDEX I_COMMENT ON COMMENT (CM_TAB, CM_ID, CM_MTP);
CREATE DESCENDING INDEX I_COMMENT_DESC ON COMMENT (CM_TAB, CM_ID, CM_MTP);
CREATE INDEX I_COMMENT_MTP ON COMMENT (CM_TAB, CM_MTP, CM_ID);
