-- Importação de retorno bancário: uma linha por título lido de cada arquivo
-- importado, e o nome do arquivo único, para que o mesmo arquivo nunca baixe
-- os títulos duas vezes (nem quando duas estações o importam ao mesmo tempo).
-- Um arquivo é a conta e o número juntos, por isso o evento guarda os dois.

create sequence gen_retornobancoevento;

create table retornobancoevento (
  rbe_codigo              integer not null,
  cta_codigo              integer not null,
  ret_codigo              integer not null,
  rbe_nossonumero         varchar(30),
  rbe_valor               numeric(15,2) default 0,
  rbe_ocorrencia          varchar(200),
  constraint pk_retornobancoevento primary key (rbe_codigo),
  constraint fk_retornobancoevento_ret foreign key (cta_codigo, ret_codigo)
    references retornobanco (cta_codigo, ret_codigo) on delete cascade
);

create index ix_retornobancoevento_nn on retornobancoevento (rbe_nossonumero);

drop index ix_retornobanco_arquivo;
create unique index ux_retornobanco_arquivo on retornobanco (ret_arquivo);
