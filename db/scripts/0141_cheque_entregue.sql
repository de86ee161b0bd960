-- A cheque that left outside its desk (the portfolio moved it while the desk
-- was closed) was handed over with the desk's closing: none of its later
-- exits is the desk's, not even after that exit was reversed and the desk
-- reopened. bcx_entregue is 1 on such a cheque; the next script fills it on
-- the cheques moved before, once this column is committed.
--
-- A cheque's own row is the receipt of its money on the account it came in
-- on, on its day. The portfolio's deposits and transfers leave it there and
-- write their own day's rows on both accounts (the debit on the account the
-- cheque leaves, the credit on the one it goes to), so that no account's past
-- statement changes; bcx_ctaatual is the account the cheque is on since
-- then, none while it is on its row's account (and on the cheques the
-- portfolio moved before, whose row went along with them).

alter table bancocaixa add bcx_entregue smallint;
alter table bancocaixa add bcx_ctaatual integer;
