-- A member's billing day: the day of the month he chose to pay on, kept as
-- a day. His next due date (pes_dtvencimento) is a date, cut to a shorter
-- month's last day, so the 30th shows as 28/02 and the 31st as 30/04: it
-- cannot carry a day past the 28th through February or a 30-day month.
-- Every booklet bills on this day; the next script fills it for the members
-- stored before it. Empty where nothing tells it (a contract never billed).

alter table pessoa add pes_diacobranca smallint
    constraint ck_pessoa_diacobranca check (pes_diacobranca between 1 and 31);
