-- Guia médico: as observações do médico e as listas de especialidades e de
-- clínicas em que ele atende. Os vínculos saem com o médico; uma
-- especialidade ou clínica ainda ligada a um médico não pode ser excluída.

alter table medico add med_procedimento varchar(1000);
alter table medico add med_obs varchar(1000);

create table medicoespecialidade (
    med_codigo          integer not null,
    esp_codigo          integer not null,
    constraint pk_medicoespecialidade primary key (med_codigo, esp_codigo),
    constraint fk_medicoespecialidade_med foreign key (med_codigo)
        references medico (med_codigo) on delete cascade,
    constraint fk_medicoespecialidade_esp foreign key (esp_codigo)
        references especialidade (esp_codigo)
);

create index ix_medicoespecialidade_esp on medicoespecialidade (esp_codigo);

create table medicoclinica (
    med_codigo          integer not null,
    cli_codigo          integer not null,
    constraint pk_medicoclinica primary key (med_codigo, cli_codigo),
    constraint fk_medicoclinica_med foreign key (med_codigo)
        references medico (med_codigo) on delete cascade,
    constraint fk_medicoclinica_cli foreign key (cli_codigo)
        references clinica (cli_codigo)
);

create index ix_medicoclinica_cli on medicoclinica (cli_codigo);
