-- Prontuário: um por paciente (par pes_codigo/dep_codigo único) e as cópias
-- do texto: uma a cada carga (pbk_motivo 0) e a versão gravada que outra
-- estação alterou e um salvamento substituiu (1). O texto é copiado byte a
-- byte. As fichas repetidas de um mesmo par ficam guardadas, aposentadas com
-- dep_codigo = -pro_codigo (nenhuma tela as endereça), e a mais antiga segue
-- como a do paciente.

update prontuario p set dep_codigo = -p.pro_codigo
  where exists (select 1 from prontuario o where o.pes_codigo = p.pes_codigo and o.dep_codigo = p.dep_codigo
    and o.pro_codigo < p.pro_codigo);

drop index ix_prontuario_paciente;

alter table prontuario add constraint uk_prontuario_paciente unique (pes_codigo, dep_codigo);

create sequence gen_prontuariobkp;

create table prontuariobkp (
  pbk_codigo              integer not null,
  pro_codigo              integer,
  pes_codigo              integer,
  dep_codigo              integer,
  pro_paciente            varchar(100),
  pro_ficha               blob sub_type text,
  pro_alertaprontuario    blob sub_type text,
  pro_alertaprescricao    blob sub_type text,
  pro_data                date,
  pro_hora                varchar(5),
  pro_microlog            varchar(100),
  pbk_motivo              smallint default 0 not null,
  constraint pk_prontuariobkp primary key (pbk_codigo)
);

create index ix_prontuariobkp_prontuario on prontuariobkp (pro_codigo);
