-- A closed desk's figures no longer move. The live sums (cai_saldoatual,
-- cai_transfchequeatual) go on changing after the closing: a cheque of the
-- desk deposited from the cheque portfolio leaves the owner's account, and a
-- new cash account on the staff record takes every closed desk of hers to
-- the new account's sum. The closing now stores the balance and the
-- cheque-transfer total with the other figures it stores, and the reports of
-- a closed desk read what it stored; an open desk still shows the live sums.
-- The desks closed before this version are filled by the next script, once
-- these columns are committed.

alter table caixa
  add cai_saldofechamento numeric(15,2),
  add cai_transfchequefechamento numeric(15,2);
