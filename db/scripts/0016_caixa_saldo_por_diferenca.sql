-- O saldo do caixa passa a andar por diferença: cada lançamento soma (ou, ao
-- sair, tira) só o seu próprio valor. Antes cada lançamento somava de novo
-- todos os lançamentos do caixa, e um caixa de dez mil baixas (um retorno
-- grande) levava minutos. O que o saldo significa não muda:
--   cai_saldo        soma de bcx_debcred dos lançamentos do caixa na conta do
--                    dono do caixa (colaborador.cta_codigo)
--   cai_transfcheque soma de bcx_valor dos lançamentos de tipo 6 do caixa
-- Quando a conta do dono ou o dono do caixa muda, os caixas dele são somados
-- de novo por inteiro (caixa_recalcula), como antes a cada lançamento.

set term ^ ;

create procedure caixa_ajusta (p_caixa integer, p_conta integer, p_debcred numeric(15,2),
                               p_tipo smallint, p_valor numeric(15,2), p_sinal smallint)
as
begin
  if (p_caixa is null or p_caixa <= 0) then
    exit;

  update caixa c
     set cai_saldo = coalesce(c.cai_saldo, 0)
                     + case when :p_conta = (select col.cta_codigo
                                               from colaborador col
                                              where col.col_codigo = c.col_codigo)
                            then :p_sinal * coalesce(:p_debcred, 0)
                            else 0
                       end,
         cai_transfcheque = coalesce(c.cai_transfcheque, 0)
                            + case when :p_tipo = 6 then :p_sinal * coalesce(:p_valor, 0) else 0 end
   where c.cai_codigo = :p_caixa;
end^

create or alter trigger bancocaixa_aiud for bancocaixa
active after insert or update or delete position 0
as
begin
  if (inserting) then
    execute procedure caixa_ajusta(new.cai_codigo, new.cta_codigo, new.bcx_debcred, new.bcx_tipo, new.bcx_valor, 1);

  -- Só mexe no caixa quando muda algo que entra no saldo, para que a
  -- conciliação e a troca de situação de cheques não prendam a linha do
  -- caixa de outro usuário.
  if (updating
      and (new.cai_codigo is distinct from old.cai_codigo
           or new.cta_codigo is distinct from old.cta_codigo
           or new.bcx_debcred is distinct from old.bcx_debcred
           or new.bcx_valor is distinct from old.bcx_valor
           or new.bcx_tipo is distinct from old.bcx_tipo)) then
  begin
    execute procedure caixa_ajusta(old.cai_codigo, old.cta_codigo, old.bcx_debcred, old.bcx_tipo, old.bcx_valor, -1);
    execute procedure caixa_ajusta(new.cai_codigo, new.cta_codigo, new.bcx_debcred, new.bcx_tipo, new.bcx_valor, 1);
  end

  if (deleting) then
    execute procedure caixa_ajusta(old.cai_codigo, old.cta_codigo, old.bcx_debcred, old.bcx_tipo, old.bcx_valor, -1);
end^

create trigger colaborador_au_caixa for colaborador
active after update position 10
as
  declare variable v_caixa integer;
begin
  if (new.cta_codigo is distinct from old.cta_codigo) then
    for select cai_codigo from caixa where col_codigo = new.col_codigo into :v_caixa do
      execute procedure caixa_recalcula(v_caixa);
end^

create trigger caixa_au_dono for caixa
active after update position 10
as
begin
  if (new.col_codigo is distinct from old.col_codigo) then
    execute procedure caixa_recalcula(new.cai_codigo);
end^

-- Parte de um saldo certo em todos os caixas que já existem.
execute block
as
  declare variable v_caixa integer;
begin
  for select cai_codigo from caixa into :v_caixa do
    execute procedure caixa_recalcula(v_caixa);
end^

set term ; ^
