-- Each line of a return's import with the payment it tells: the day the
-- bank says it was paid and the amount paid, beside its slip number and
-- occurrence (already kept). One payment is known by them whatever file
-- brings it: the bank's file downloaded again (its header restamped) or sent
-- again with a line more, read in any slip register of the bank account,
-- never settles it a second time; another payment of the same number (a
-- later day) is another line.
-- rbe_pago is written for every line an import records from now on (0 when
-- the line pays nothing) and rbe_pagamento where the line gives a day.
-- Imports recorded before keep nulls in both: they are known by their
-- file's content (or name), as before.

alter table retornobancoevento add rbe_pagamento date;
alter table retornobancoevento add rbe_pago numeric(15,2);
create index ix_retornobancoevento_pagamento on retornobancoevento (rbe_pagamento);
