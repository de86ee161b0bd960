-- Situações de cheque, que o programa só lê. A empresa diz qual código é o
-- pendente (padrão), o em trânsito, o baixado, o devolvido e o repassado;
-- empresas ainda sem esses códigos passam a usar os de fábrica. É uma visão
-- de linhas fixas porque um script roda numa só transação e uma tabela nova
-- não pode receber linhas antes de ser confirmada.

create view chequesituacao (chs_codigo, chs_descricao) as
select 1, cast('PENDENTE' as varchar(60)) from rdb$database
union all select 2, 'EM TRÂNSITO' from rdb$database
union all select 3, 'BAIXADO' from rdb$database
union all select 4, 'DEVOLVIDO' from rdb$database
union all select 5, 'REPASSADO' from rdb$database;

update empresa set chs_padrao = coalesce(chs_padrao, 1), chs_transito = coalesce(chs_transito, 2),
                   chs_baixado = coalesce(chs_baixado, 3), chs_devolvido = coalesce(chs_devolvido, 4),
                   chs_repasse = coalesce(chs_repasse, 5);

alter table empresa alter column chs_padrao set default 1;
alter table empresa alter column chs_transito set default 2;
alter table empresa alter column chs_baixado set default 3;
alter table empresa alter column chs_devolvido set default 4;
alter table empresa alter column chs_repasse set default 5;
