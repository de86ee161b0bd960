-- Clínica: a agenda semanal de cada médico por especialidade, os períodos em
-- que ele não atende e os procedimentos com a sua tabela de preços.

-- Uma configuração por médico e especialidade; sai junto com a especialidade
-- do colaborador (ou com o colaborador).
create table colaboradoragenda (
  col_codigo          integer not null,
  esp_codigo          integer not null,
  -- minutos entre as consultas
  cag_intervalo       integer default 0 not null,
  -- seis linhas, de segunda a sábado, cada uma terminada por CR LF, com quatro
  -- horários "HH:MM" (ou "  :  " nunca preenchido) unidos por "|"
  cag_horario         blob sub_type text,
  cag_especialista    smallint default 0 not null,
  constraint pk_colaboradoragenda primary key (col_codigo, esp_codigo),
  constraint fk_colaboradoragenda_colesp foreign key (col_codigo, esp_codigo)
    references colaboradorespecialidade (col_codigo, esp_codigo) on delete cascade,
  constraint fk_colaboradoragenda_esp foreign key (esp_codigo)
    references especialidade (esp_codigo)
);

create index ix_colaboradoragenda_esp on colaboradoragenda (esp_codigo);

-- Períodos bloqueados na agenda de um médico: as mesmas horas, inclusive as
-- duas pontas, em cada dia do intervalo de datas.
create sequence gen_colaboradorcompromisso;

create table colaboradorcompromisso (
  cco_codigo          integer not null,
  col_codigo          integer not null,
  cco_dtinicial       date not null,
  cco_dtfinal         date not null,
  cco_hrinicial       varchar(5) not null,
  cco_hrfinal         varchar(5) not null,
  cco_descricao       varchar(60) not null,
  constraint pk_colaboradorcompromisso primary key (cco_codigo),
  constraint fk_colaboradorcompromisso_col foreign key (col_codigo)
    references colaborador (col_codigo) on delete cascade,
  constraint ck_colaboradorcompromisso_datas check (cco_dtfinal >= cco_dtinicial),
  constraint ck_colaboradorcompromisso_horas check (cco_hrfinal >= cco_hrinicial)
);

create index ix_colaboradorcompromisso_col on colaboradorcompromisso (col_codigo, cco_dtinicial);

-- Procedimentos: preço e repasse do médico para paciente do plano ou
-- particular, com médico clínico ou especialista, e a conta de receita de
-- cada caso. Excluídos só são marcados: agendamentos antigos ainda os citam.
create sequence gen_procedimento;

create table procedimento (
  pto_codigo          integer not null,
  pto_descricao       varchar(500),
  pto_codaux          varchar(100),
  plc_codigo          integer,
  plc_planocli        integer,
  plc_planoesp        integer,
  plc_partcli         integer,
  plc_partesp         integer,
  pto_vlrplanocli     numeric(15,2) default 0,
  pto_vlrplanoesp     numeric(15,2) default 0,
  pto_vlrrepplacli    numeric(15,2) default 0,
  pto_vlrrepplaesp    numeric(15,2) default 0,
  pto_vlrpartcli      numeric(15,2) default 0,
  pto_vlrpartesp      numeric(15,2) default 0,
  pto_vlrrepparcli    numeric(15,2) default 0,
  pto_vlrrepparesp    numeric(15,2) default 0,
  pto_excluido        smallint default 0,
  pto_dthrexclusao    timestamp,
  pto_micrologexc     varchar(60),
  constraint pk_procedimento primary key (pto_codigo),
  constraint fk_procedimento_plc foreign key (plc_codigo) references planoconta (plc_codigo),
  constraint fk_procedimento_planocli foreign key (plc_planocli) references planoconta (plc_codigo),
  constraint fk_procedimento_planoesp foreign key (plc_planoesp) references planoconta (plc_codigo),
  constraint fk_procedimento_partcli foreign key (plc_partcli) references planoconta (plc_codigo),
  constraint fk_procedimento_partesp foreign key (plc_partesp) references planoconta (plc_codigo)
);
