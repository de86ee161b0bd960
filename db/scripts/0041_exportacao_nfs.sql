-- Exportações para o sistema de notas fiscais de serviço: uma linha por
-- arquivo gerado (empresa, lote, mês de referência "mm/aaaa", quantidade e
-- valor dos contratos). O lote recebe a hora de criação do próprio banco.

create sequence gen_logexportacaonfs;

create table logexportacaonfs (
    lee_codigo              integer not null,
    lnf_codigo              integer,
    emp_codigo              integer,
    lee_dthrexportacao      timestamp,
    lee_microlog            varchar(60),
    lee_diretorio           varchar(500),
    lee_data                varchar(7),
    lee_qtde                integer,
    lee_valor               numeric(15,2),
    constraint pk_logexportacaonfs primary key (lee_codigo)
);

create index ix_logexportacaonfs_mes on logexportacaonfs (emp_codigo, lnf_codigo, lee_data);
create descending index ix_logexportacaonfs_dthr on logexportacaonfs (lee_dthrexportacao);

set term ^ ;

create trigger lotensf_bi for lotensf
active before insert position 0
as
begin
  if (new.lnf_dthrcriacao is null) then new.lnf_dthrcriacao = current_timestamp;
end^

set term ; ^
