-- Conciliação por extrato: o vínculo de cada linha do extrato com o seu
-- lançamento fica gravado. A linha é a do banco (o número da conta no
-- arquivo, <ACCTID>, e o <FITID>; sem FITID, a data, o valor e o documento),
-- qualquer que seja a conta do sistema escolhida na tela: uma linha vinculada
-- não volta a ser casada nem em outra conta nem ao ler o arquivo de novo.
-- Uma linha tem no máximo um lançamento e um lançamento no máximo uma linha;
-- a exclusão do lançamento leva o vínculo (a linha volta a ficar livre).

create table extratovinculo (
  exv_contabanco          varchar(40) not null,
  exv_fitid               varchar(300) not null,
  cta_codigo              integer not null,
  bcx_codigo              integer not null,
  -- a data de lançamento e o valor com sinal da linha no extrato
  exv_data                date,
  exv_valor               numeric(15,2),
  exv_microloggerou       varchar(60),
  exv_dthrgerou           timestamp default current_timestamp,
  constraint pk_extratovinculo primary key (exv_contabanco, exv_fitid),
  constraint uq_extratovinculo_lancamento unique (bcx_codigo),
  constraint fk_extratovinculo_lancamento foreign key (bcx_codigo)
    references bancocaixa (bcx_codigo) on delete cascade,
  constraint fk_extratovinculo_conta foreign key (cta_codigo)
    references conta (cta_codigo)
);

create index ix_extratovinculo_data on extratovinculo (exv_contabanco, exv_data);

-- Rateio por centro de custo: o centro passa a ser chave estrangeira.
--
-- Antes, nada impedia um rateio de apontar para um centro que não existe
-- (bancos trazidos de versões antigas, e lançamentos gravados sem passar pela
-- consulta do campo). Nenhum rateio é apagado nem mudado: para cada código
-- que falta é criado o centro, com uma descrição que diz que ele foi recriado
-- na atualização; ele aparece na lista de centros de custo, onde pode ser
-- renomeado. O mesmo vale para o centro de uma empresa ou de um fornecedor,
-- que vai para os rateios que o sistema grava sozinho (comissão do caixa,
-- tarifa da conciliação, títulos do fornecedor): sem o centro, essas
-- gravações passariam a ser recusadas. O código 0 é o "sem centro de custo" que os títulos de uma
-- empresa sem centro recebem; ele existe sempre e as listas e consultas,
-- que só mostram códigos acima de 0, não o oferecem.

insert into centrocusto (ctc_codigo, ctc_descricao)
  select 0, 'SEM CENTRO DE CUSTO' from rdb$database
   where not exists (select 1 from centrocusto where ctc_codigo = 0);

insert into centrocusto (ctc_codigo, ctc_descricao)
  select distinct u.ctc_codigo,
         'CENTRO DE CUSTO ' || u.ctc_codigo || ' - RECRIADO NA ATUALIZACAO (NAO CADASTRADO)'
    from (select ctc_codigo from rpgctcusto
          union select ctc_codigo from empresa where ctc_codigo > 0
          union select ctc_codigo from pessoa where ctc_codigo > 0) u
   where not exists (select 1 from centrocusto c where c.ctc_codigo = u.ctc_codigo);

-- Um centro recriado acima do gerador não pode ser sorteado de novo.
set term ^ ;

execute block
as
  declare variable maior integer;
  declare variable atual bigint;
begin
  select coalesce(max(ctc_codigo), 0) from centrocusto into :maior;
  atual = gen_id(gen_centrocusto, 0);
  if (maior > atual) then
    atual = gen_id(gen_centrocusto, maior - atual);
end^

set term ; ^

alter table rpgctcusto add constraint fk_rpgctcusto_centrocusto foreign key (ctc_codigo)
  references centrocusto (ctc_codigo);
