-- O preço de um procedimento num convênio fica nulo enquanto ninguém o
-- digitou: o agendamento recusa esse procedimento como recusa a falta da
-- linha. Só um 0 digitado é retorno sem cobrança; as linhas já gravadas com
-- 0 continuam assim.
alter table convenioprocedimento alter column ctp_valor drop default;
alter table convenioprocedimento alter column ctp_valor drop not null;
