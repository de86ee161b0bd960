-- A desk's figures are its own movements on the account it works on. That
-- account was read from the owner's staff record each time, so a new cash
-- account on the record took every desk of the owner, open, closed or
-- reopened, to the sums of an account holding none of its movements. The
-- desk now keeps the account it was opened with. The next scripts read it
-- and fill it on the desks opened before, once this column is committed.

alter table caixa add cta_codigo integer;
