-- The lines a cheque's moves write (bcx_tipo 5 the credit where it arrives,
-- 6 the debit where it leaves, bcx_codtransf the cheque's own row) were made
-- due when the cheque is, also when the cheque was already due before it
-- moved: a deposit days after a cheque's due date then sat in the past
-- days' statements by due date of both accounts (which changed after they
-- were read), and a bank statement's line of the deposit, posted on its
-- day, found no movement within its tolerance. A move is due on the later
-- of its own day (bcx_dtemissao, the day it was written) and the cheque's
-- due date: a post-dated cheque moved early keeps its day.
-- These are exactly the lines the earlier re-dating touched; only their due
-- date changes. No desk reads it: desks' figures, closings and the global
-- closing (by issue date) stay as they were, and so do reconciliation
-- dates and the links of statement lines.

update bancocaixa t
   set t.bcx_dtvencimento = (select maxvalue(coalesce(t.bcx_dtemissao, c.bcx_dtvencimento), c.bcx_dtvencimento)
                               from bancocaixa c
                              where c.bcx_codigo = t.bcx_codtransf)
 where t.bcx_tipo in (5, 6)
   and exists (select 1
                 from bancocaixa c
                where c.bcx_codigo = t.bcx_codtransf
                  and c.bcx_tipo = 2
                  and c.bcx_dtvencimento is not null
                  and t.bcx_dtvencimento is distinct from
                      maxvalue(coalesce(t.bcx_dtemissao, c.bcx_dtvencimento), c.bcx_dtvencimento));
