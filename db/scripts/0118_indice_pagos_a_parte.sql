-- The titles whose payments the collection dashboard's pass over the
-- members' fees cannot place by their last settlement, by the day they were
-- last settled: those a renegotiation absorbed (rpg_tipo 3) and those settled
-- in more than one month (their first settlement before the month of their
-- last one); a title settled in a single month, or never, has no key here.
-- The dashboard reads these few titles with their settlements instead of the
-- title of every settlement of the year; its statement writes the same
-- expression. (A script of its own: the table takes no index in the
-- transaction that filled rpg_dtprimeirabaixa.)
create index ix_recpag_pagoaparte on recpag
  computed by (iif(rpg_tipo = 3 or rpg_dtprimeirabaixa <= rpg_dtbaixa - extract(day from rpg_dtbaixa),
                   rpg_dtbaixa, null));
