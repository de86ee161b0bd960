-- The desks opened before a desk kept its account, and what earlier versions
-- left in them, brought to the reading of the desk's own movements:
-- 1. A desk's cheque that the reversal of a deposit made outside any desk
--    put back on its account was left out of the desk's view (bcx_caixa 0):
--    it is back in it, unless a transfer written in a desk still holds it out.
-- 2. The desk's account: the one its first closing booked its commission
--    debit on (its owner's account at that closing, the account its receipts
--    went to); a desk never closed takes its owner's account now.
-- 3. A desk's cheque deposited or transferred from the cheque portfolio while
--    the desk was open (before its first closing) left with both sides
--    outside the desk, and the closing lost it from the desk's receipts: the
--    two sides of that exit are the desk's and the cheque leaves the desk's
--    view, as a cheque transfer of the desk itself does.
-- 4. Every closed desk stores what its movements sum: the same figures for
--    the desks whose movements kept still; for a desk closed again before the
--    closing left the earlier closings' commission debits out of its debits,
--    the debits without them and the whole commission booked; for a desk of
--    3., the cheque among its receipts and its exit among its debits.
-- 2. to 4. go desk by desk, so that a desk's movements are read once.

update bancocaixa k
   set k.bcx_caixa = 1
 where k.bcx_tipo = 2
   and k.cai_codigo > 0
   and k.bcx_caixa = 0
   and not exists (select 1
                     from bancocaixa t
                    where t.bcx_codtransf = k.bcx_codigo
                      and t.bcx_tipo + 0 = 6
                      and t.cai_codigo > 0);

set term ^ ;

execute block
as
  declare variable v_caixa integer;
  declare variable v_dono integer;
  declare variable v_conta integer;
  declare variable v_status smallint;
  declare variable v_dia date;
  declare variable v_contacomissao integer;
  declare variable v_fechou timestamp;
  declare variable v_cheque integer;
  declare variable v_debito integer;
  declare variable v_contasaida integer;
  declare variable v_caixasaida integer;
  declare variable v_quando timestamp;
  declare variable v_dinheiro numeric(15,2);
  declare variable v_cheques numeric(15,2);
  declare variable v_cartao numeric(15,2);
  declare variable v_debitos numeric(15,2);
  declare variable v_comissao numeric(15,2);
  declare variable v_total numeric(15,2);
  declare variable v_transf numeric(15,2);
begin
  for select c.cai_codigo, c.col_codigo, c.cta_codigo, coalesce(c.cai_status, 0), c.cai_dtfechamento
        from caixa c
       where c.cai_codigo > 0
        into :v_caixa, :v_dono, :v_conta, :v_status, :v_dia
  do
  begin
    v_contacomissao = null;
    v_fechou = null;
    select first 1 b.cta_codigo, b.bcx_dthrgerou
      from bancocaixa b
      join baixa x on x.bxa_codigo = b.bxa_codigo
      join recpag r on r.rpg_codigo = x.rpg_codigo and r.rpg_parcela = x.rpg_parcela
     where b.cai_codigo = :v_caixa
       and b.bcx_natureza = 'D'
       and r.rpg_tipo = 0
       and r.rpg_natureza = 5
     order by b.bcx_codigo + 0
      into :v_contacomissao, :v_fechou;
    if (v_conta is null) then
    begin
      v_conta = coalesce(v_contacomissao, (select o.cta_codigo from colaborador o where o.col_codigo = :v_dono));
      update caixa set cta_codigo = :v_conta where cai_codigo = :v_caixa;
    end
    if (v_fechou is null and v_status = 1) then
      v_fechou = dateadd(1 day to cast(coalesce(:v_dia, current_date) as timestamp));

    for select k.bcx_codigo
          from bancocaixa k
         where k.cai_codigo = :v_caixa
           and k.bcx_tipo + 0 = 2
           and k.bcx_natureza = 'C'
           and coalesce(k.bcx_caixa, 1) = 1
           and k.cta_codigo is distinct from :v_conta
          into :v_cheque
    do
    begin
      v_debito = null;
      select first 1 t.bcx_codigo, t.cta_codigo, t.cai_codigo, t.bcx_dthrgerou
        from bancocaixa t
       where t.bcx_codtransf = :v_cheque
         and t.bcx_tipo + 0 = 6
       order by t.bcx_codigo + 0
        into :v_debito, :v_contasaida, :v_caixasaida, :v_quando;
      if (v_debito is not null
          and v_contasaida = v_conta
          and coalesce(v_caixasaida, -1) <= 0
          and (v_fechou is null or v_quando < v_fechou)) then
      begin
        update bancocaixa
           set cai_codigo = :v_caixa
         where bcx_codigo = (select max(t.bcx_codigo + 0)
                               from bancocaixa t
                              where t.bcx_codtransf = :v_cheque
                                and t.bcx_tipo + 0 = 5
                                and t.bcx_codigo + 0 < :v_debito);
        update bancocaixa set cai_codigo = :v_caixa where bcx_codigo = :v_debito;
        update bancocaixa set bcx_caixa = 0 where bcx_codigo = :v_cheque;
      end
    end

    if (v_status = 1) then
    begin
      select dinheiro, cheque, cartao, debito, comissaolancada, total, transfcheque
        from caixa_numeros(:v_caixa)
        into :v_dinheiro, :v_cheques, :v_cartao, :v_debitos, :v_comissao, :v_total, :v_transf;
      update caixa
         set cai_dinheiro = :v_dinheiro,
             cai_cheque = :v_cheques,
             cai_cartao = :v_cartao,
             cai_debito = :v_debitos,
             cai_comissao = :v_comissao,
             cai_saldofechamento = :v_total - :v_comissao,
             cai_transfchequefechamento = :v_transf
       where cai_codigo = :v_caixa;
    end
  end
end^

set term ; ^
