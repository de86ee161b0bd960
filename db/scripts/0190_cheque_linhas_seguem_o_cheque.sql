-- The lines a cheque's moves write (bcx_tipo 5 the credit where it arrives,
-- 6 the debit where it leaves, bcx_codtransf the cheque's own row) read as
-- the cheque does in every statement:
-- - each is due when the cheque is, so that a statement by due date finds
--   them on the same day as the cheque's row;
-- - on the account of the cheque's own row they take the cheque's
--   reconciliation date: the exit's debit was written reconciled on its
--   day, which put the cheque's money out of that account's cleared
--   balance while the cheque was still pending;
-- - on another account, a credit the cheque left again by a later exit is
--   settled by that exit, as its debit was: it was left pending for good,
--   a candidate of that account's reconciliation that would never come.
-- The credit on the account where the cheque is now already followed it.

update bancocaixa t
   set t.bcx_dtvencimento = (select c.bcx_dtvencimento
                               from bancocaixa c
                              where c.bcx_codigo = t.bcx_codtransf)
 where t.bcx_tipo in (5, 6)
   and exists (select 1
                 from bancocaixa c
                where c.bcx_codigo = t.bcx_codtransf
                  and c.bcx_tipo = 2
                  and c.bcx_dtvencimento is not null);

update bancocaixa t
   set t.bcx_dtconciliacao = (select c.bcx_dtconciliacao
                                from bancocaixa c
                               where c.bcx_codigo = t.bcx_codtransf)
 where t.bcx_tipo in (5, 6)
   and exists (select 1
                 from bancocaixa c
                where c.bcx_codigo = t.bcx_codtransf
                  and c.bcx_tipo = 2
                  and c.cta_codigo = t.cta_codigo);

update bancocaixa t
   set t.bcx_dtconciliacao = (select first 1 coalesce(u.bcx_dtconciliacao, u.bcx_dtemissao)
                                from bancocaixa u
                               where u.bcx_codtransf = t.bcx_codtransf
                                 and u.bcx_tipo = 6
                                 and u.cta_codigo = t.cta_codigo
                                 and u.bcx_codigo > t.bcx_codigo
                               order by u.bcx_codigo)
 where t.bcx_tipo = 5
   and t.bcx_dtconciliacao is null
   and exists (select 1
                 from bancocaixa c
                where c.bcx_codigo = t.bcx_codtransf
                  and c.bcx_tipo = 2
                  and c.cta_codigo is distinct from t.cta_codigo)
   and exists (select 1
                 from bancocaixa u
                where u.bcx_codtransf = t.bcx_codtransf
                  and u.bcx_tipo = 6
                  and u.cta_codigo = t.cta_codigo
                  and u.bcx_codigo > t.bcx_codigo);
