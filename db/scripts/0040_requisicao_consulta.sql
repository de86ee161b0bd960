-- Requisições de consulta: quem finalizou a requisição (a hora já existe) e o
-- índice da listagem, que filtra e ordena pela data da consulta.

alter table requisicaomedica add rme_micrologfinalizacao varchar(60);

create index ix_requisicaomedica_data on requisicaomedica (rme_data);
