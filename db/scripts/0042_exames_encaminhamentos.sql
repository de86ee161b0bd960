-- Clínica: as solicitações de exames de um atendimento (os exames na ordem
-- da solicitação, numerados a partir de 1) e os encaminhamentos do paciente a
-- outro profissional. dep_codigo 0 é o próprio titular.

create sequence gen_exame;

create table exame (
  exs_codigo              integer not null,
  pes_codigo              integer,
  dep_codigo              integer default 0,
  agm_codigo              integer,
  exs_data                date,
  exs_hora                varchar(5),
  col_codigo              integer,
  exs_obs                 blob sub_type text,
  cid_codigo              varchar(4),
  constraint pk_exame primary key (exs_codigo),
  constraint fk_exame_agendamento foreign key (agm_codigo) references agmedica (agm_codigo),
  constraint fk_exame_medico foreign key (col_codigo) references colaborador (col_codigo)
);

create index ix_exame_paciente on exame (pes_codigo, dep_codigo);

create table exameitem (
  exs_codigo              integer not null,
  exi_codigo              integer not null,
  amb_codigo              integer not null,
  constraint pk_exameitem primary key (exs_codigo, exi_codigo),
  constraint fk_exameitem_exame foreign key (exs_codigo) references exame (exs_codigo) on delete cascade,
  constraint fk_exameitem_amb foreign key (amb_codigo) references amb (amb_codigo)
);

create sequence gen_encaminhamento;

create table encaminhamento (
  enc_codigo              integer not null,
  col_codigo              integer,
  enc_encaminhoupara      varchar(100) not null,
  enc_data                date,
  enc_hora                varchar(5),
  enc_obs                 blob sub_type text,
  pes_codigo              integer,
  dep_codigo              integer default 0,
  constraint pk_encaminhamento primary key (enc_codigo),
  constraint fk_encaminhamento_medico foreign key (col_codigo) references colaborador (col_codigo)
);

create index ix_encaminhamento_paciente on encaminhamento (pes_codigo, dep_codigo);
