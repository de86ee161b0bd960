-- The titles of before get their first settlement day from recpag_biu, as
-- every write of a title does: from their settlement rows, or the day a
-- manual entry without one was written paid. Only the titles settled (or
-- written paid) are touched; the other figures the trigger takes from the
-- same rows come out as they stand.

update recpag set rpg_valor = rpg_valor where rpg_dtbaixa is not null;
