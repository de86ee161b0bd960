-- A cheque leaving its open desk now leaves its own row on the account and
-- day it was received (out of the desk's view, bcx_caixa 0) and writes the
-- credit on the account it reaches, so that no past statement changes. That
-- credit, in the desk, stands for the cheque among the desk's movements as
-- the credit an earlier exit wrote back on the desk's account did: a desk's
-- movements also take the credit of a cheque's exit whose debit, the next
-- one of that cheque, left from the desk's account. Everything else reads as
-- before.

set term ^ ;

create or alter procedure caixa_lancamentos (p_caixa integer)
returns (bcx_codigo integer, comissao smallint, bcx_natureza varchar(1), bcx_tipo smallint,
         bcx_valor numeric(15,2), bcx_debcred numeric(15,2))
as
  declare variable v_conta integer;
  declare variable v_baixa integer;
begin
  select cta_codigo from caixa_conta(:p_caixa) into :v_conta;

  for select b.bcx_codigo, b.bcx_natureza, b.bcx_tipo, b.bcx_valor, b.bcx_debcred, b.bxa_codigo
        from bancocaixa b
       where b.cai_codigo = :p_caixa
         and coalesce(b.bcx_caixa, 1) = 1
         and (b.cta_codigo + 0 = :v_conta
              or (b.bcx_tipo + 0 = 2 and b.bcx_natureza = 'C'
                  and (select iif(coalesce(t.cai_codigo, -1) <= 0, t.cta_codigo, null)
                         from bancocaixa t
                        where t.bcx_codigo = (select min(u.bcx_codigo + 0)
                                                from bancocaixa u
                                               where u.bcx_codtransf = b.bcx_codigo
                                                 and u.bcx_tipo + 0 = 6)) = :v_conta)
              or (b.bcx_tipo + 0 = 5 and b.bcx_natureza = 'C'
                  and (select t.cta_codigo
                         from bancocaixa t
                        where t.bcx_codigo = (select min(u.bcx_codigo + 0)
                                                from bancocaixa u
                                               where u.bcx_codtransf = b.bcx_codtransf
                                                 and u.bcx_tipo + 0 = 6
                                                 and u.bcx_codigo + 0 > b.bcx_codigo)) = :v_conta))
        into :bcx_codigo, :bcx_natureza, :bcx_tipo, :bcx_valor, :bcx_debcred, :v_baixa
  do
  begin
    comissao = 0;
    if (bcx_natureza = 'D'
        and exists(select 1
                     from baixa x
                     join recpag r on r.rpg_codigo = x.rpg_codigo and r.rpg_parcela = x.rpg_parcela
                    where x.bxa_codigo = :v_baixa
                      and r.rpg_tipo = 0
                      and r.rpg_natureza = 5)) then
      comissao = 1;
    suspend;
  end
end^

set term ; ^
