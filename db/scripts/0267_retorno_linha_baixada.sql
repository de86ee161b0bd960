-- What a return's import settled, line by line, so that the same bank
-- payment is never settled twice. One bank account may be kept under
-- several slip registers, each numbering its slips from 1: a number of the
-- file may name a title in two of them, and the file is read once in each.
-- ret_assinatura: the file's content (SHA-256 of its lines), so that a
-- renamed copy is known as the same file. rpg_codigo, rpg_parcela of an
-- event: the title its line named in the account read (null: none found).
-- Imports recorded before keep nulls: their lines are known by name and
-- slip number.

alter table retornobanco add ret_assinatura varchar(64);
create index ix_retornobanco_assinatura on retornobanco (ret_assinatura);

alter table retornobancoevento add rpg_codigo integer;
alter table retornobancoevento add rpg_parcela integer;
