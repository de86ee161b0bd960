-- Os números do caixa são a soma dos lançamentos (cai_saldoatual e
-- cai_transfchequeatual). cai_saldo e cai_transfcheque pararam de andar e
-- ficaram com o que tinham quando isso mudou: um relatório que ainda os
-- somava mostrava zero nos caixas fechados depois. Saem da tabela, com as
-- rotinas que os mantinham, para que nada os leia de novo.

drop procedure caixa_ajusta;
drop procedure caixa_recalcula;

alter table caixa
  drop cai_saldo,
  drop cai_transfcheque;
