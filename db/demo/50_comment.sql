-- A demo note on the upper wing panel (kind 17, part 1), the text the host's comment-editor
-- entry proposes.

INSERT INTO COMMENT (CM_TAB, CM_ID, COMS, CM_MTP)
    VALUES (17, 1, 'Кромки притупить. Покрытие по технологической инструкции.', 0);
