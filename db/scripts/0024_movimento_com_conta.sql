-- Toda movimentação pertence a uma conta. Recebimentos de um caixa cujo dono
-- ainda não tinha conta própria ficavam na conta 0: não entravam no saldo do
-- caixa nem em extrato algum, e o caixa fechava zerado.
--
-- As movimentações que já estão na conta 0 (ou abaixo) passam para a conta
-- do dono do caixa quando ele tem uma hoje; o gatilho de bancocaixa leva o
-- valor ao saldo do caixa. As que não têm a quem pertencer ficam sem conta
-- (nula), como as demais sem conta.

update bancocaixa b
   set b.cta_codigo = (select col.cta_codigo
                         from caixa c
                         join colaborador col on col.col_codigo = c.col_codigo
                        where c.cai_codigo = b.cai_codigo
                          and col.cta_codigo > 0)
 where b.cta_codigo <= 0;

alter table bancocaixa add constraint ck_bancocaixa_conta check (cta_codigo > 0);
