-- A cheque that left outside its desk (the portfolio moved it while the desk
-- was closed) was handed over with the desk's closing: none of its later
-- exits is the desk's, not even after that exit was reversed and the desk
-- reopened. bcx_entregue is 1 on such a cheque; the next script fills it on
-- the cheques moved before, once this column is committed.

alter table bancocaixa add bcx_entregue smallint;
