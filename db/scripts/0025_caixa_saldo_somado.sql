-- Os números do caixa deixam de ser gravados na linha do caixa a cada
-- lançamento: com várias estações recebendo no mesmo caixa, todas disputavam
-- aquela linha e as que chegavam depois desistiam com o registro em uso.
-- Agora são a soma dos lançamentos, lida quando alguém os pede, em colunas
-- calculadas:
--   cai_saldoatual        soma de bcx_debcred dos lançamentos do caixa na
--                         conta do dono do caixa (colaborador.cta_codigo)
--   cai_transfchequeatual soma de bcx_valor dos lançamentos de tipo 6 do caixa
-- o que cai_saldo e cai_transfcheque guardavam (a mesma soma, mantida por
-- diferença); quando o dono do caixa ou a conta dele muda, a soma já é a nova.
-- cai_saldo e cai_transfcheque ficam com o que tinham nesta versão e não
-- andam mais: nesta mesma transação não podem sair da tabela, porque as
-- rotinas antigas ainda os citam.
--
-- O fechamento ainda espera os lançamentos em andamento no caixa e faz
-- esperar os que chegam depois dele. Cada lançamento prende, até o fim da sua
-- transação, uma das vagas do caixa (caixavaga): a da sua conexão. O
-- fechamento prende todas. Lançamentos de estações diferentes caem em vagas
-- diferentes e não se esperam. Um caixa aberto antes desta versão não tem
-- vagas: os lançamentos nele prendem a linha do caixa, como antes.

-- As vagas de um caixa: 16 por caixa; cvg_transacao é só a última
-- transação que passou por ela.
create table caixavaga (
  cai_codigo              integer not null,
  cvg_vaga                smallint not null,
  cvg_transacao           bigint,
  constraint pk_caixavaga primary key (cai_codigo, cvg_vaga),
  constraint fk_caixavaga_caixa foreign key (cai_codigo)
    references caixa (cai_codigo) on delete cascade
);

set term ^ ;

create procedure caixa_ocupa_vaga (p_caixa integer)
as
begin
  if (p_caixa is null or p_caixa <= 0) then
    exit;

  update caixavaga
     set cvg_transacao = current_transaction
   where cai_codigo = :p_caixa
     and cvg_vaga = mod(current_connection, 16);

  if (row_count = 0) then
    update caixa set cai_microlog = cai_microlog where cai_codigo = :p_caixa;
end^

-- Só prende o caixa quando muda algo que entra nos números dele, para que a
-- conciliação e a troca de situação de cheques não esperem o fechamento.
create or alter trigger bancocaixa_aiud for bancocaixa
active after insert or update or delete position 0
as
begin
  if (inserting) then
    execute procedure caixa_ocupa_vaga(new.cai_codigo);

  if (updating
      and (new.cai_codigo is distinct from old.cai_codigo
           or new.cta_codigo is distinct from old.cta_codigo
           or new.bcx_debcred is distinct from old.bcx_debcred
           or new.bcx_valor is distinct from old.bcx_valor
           or new.bcx_tipo is distinct from old.bcx_tipo)) then
  begin
    execute procedure caixa_ocupa_vaga(new.cai_codigo);
    if (new.cai_codigo is distinct from old.cai_codigo) then
      execute procedure caixa_ocupa_vaga(old.cai_codigo);
  end

  if (deleting) then
    execute procedure caixa_ocupa_vaga(old.cai_codigo);
end^

set term ; ^

drop trigger colaborador_au_caixa;
drop trigger caixa_au_dono;

alter table caixa
  add cai_saldoatual numeric(15,2) computed by (
        coalesce((select sum(b.bcx_debcred)
                    from bancocaixa b
                   where b.cai_codigo = caixa.cai_codigo
                     and b.cta_codigo = (select col.cta_codigo
                                           from colaborador col
                                          where col.col_codigo = caixa.col_codigo)), 0)),
  add cai_transfchequeatual numeric(15,2) computed by (
        coalesce((select sum(b.bcx_valor)
                    from bancocaixa b
                   where b.cai_codigo = caixa.cai_codigo
                     and b.bcx_tipo = 6), 0));

set term ^ ;

create trigger caixa_ai_vagas for caixa
active after insert position 10
as
  declare variable v_vaga smallint = 0;
begin
  if (new.cai_codigo > 0) then
    while (v_vaga < 16) do
    begin
      insert into caixavaga (cai_codigo, cvg_vaga) values (new.cai_codigo, :v_vaga);
      v_vaga = v_vaga + 1;
    end
end^

set term ; ^
