-- Valores do financeiro mantidos pelo próprio banco. O programa nunca grava
-- os valores pago/pendente de um título depois de uma baixa, nem o valor
-- com sinal de um lançamento, nem o saldo do caixa: só lê o que estes
-- gatilhos calculam.
--
-- Regras das baixas (tabela baixa, uma linha por parcela baixada):
--   * bxa_valor é o valor baixado da parcela e já contém os juros e a multa
--     cobrados e o desconto concedido. Recebimento de mensalidade: o
--     pendente; pagamento: valor pago + desconto (= pendente + juros +
--     multa - desconto + desconto); abono: o valor do título, com desconto
--     igual ao valor; retorno bancário e lançamento avulso: o valor do
--     título; fechamento de caixa: a comissão.
--   * cada linha abate do pendente bxa_valor - bxa_juros - bxa_multa;
--   * cada linha paga (bxa_total) bxa_valor - bxa_desconto, o dinheiro que
--     de fato entrou ou saiu (zero no abono);
--   * baixas parciais somam: o título acumula juros, multa, desconto e valor
--     pago de todas as suas baixas e
--       rpg_vlrtotal    = rpg_valor + juros + multa - desconto
--       rpg_vlrpendente = rpg_vlrtotal - rpg_vlrpago, nunca abaixo de zero
--                         (= rpg_valor - soma dos abatimentos)
--   * data da baixa e caixa do título vêm da baixa mais recente (maior
--     bxa_dtbaixa; no mesmo dia, o maior bxa_codigo); a comissão do título é
--     a soma das comissões das suas baixas feitas nesse mesmo caixa, que é o
--     que o fechamento daquele caixa soma;
--   * sem nenhuma baixa (todas excluídas num estorno) o título volta a ficar
--     aberto: juros, multa, desconto, pago e comissão zero, data da baixa e
--     caixa nulos, pendente = valor. Na inclusão de um título sem baixa
--     vale o que o programa informou (os lançamentos avulsos gravam juros,
--     multa, desconto e pago zero, a data e o caixa) e os nulos viram zero;
--   * mudar o valor de um título (reajuste, troca de valor) recalcula o
--     pendente pelas mesmas regras.
-- Tudo é recalculado a partir das linhas de baixa, nunca somado por
-- diferença, para que inclusão, alteração e exclusão de baixas deem sempre
-- o mesmo resultado.

set term ^ ;

-- Títulos: pessoa e valores mantidos

create trigger recpag_biu for recpag
active before insert or update position 0
as
  declare variable natureza smallint;
  declare variable outra smallint;
  declare variable qtde integer;
  declare variable abatido numeric(15,2);
  declare variable pago numeric(15,2);
  declare variable juros numeric(15,2);
  declare variable multa numeric(15,2);
  declare variable desconto numeric(15,2);
  declare variable dtbaixa date;
  declare variable caixa integer;
  declare variable comissao numeric(15,2);
begin
  -- Códigos de associado e de fornecedor podem coincidir, por isso o título
  -- guarda também a natureza da pessoa: a receber é de associado (1), a
  -- pagar de fornecedor (2). Quando a pessoa só existe com a outra
  -- natureza (ex.: lançamento de crédito feito para um fornecedor), vale a
  -- natureza que existe. Na alteração só é refeita quando muda a pessoa ou
  -- o título passa de/para "a pagar" e o programa não informou a natureza.
  if ((inserting and new.pes_natureza is null)
      or (updating and new.pes_natureza is not distinct from old.pes_natureza
          and (new.pes_codigo is distinct from old.pes_codigo
               or iif(coalesce(new.rpg_tipo, 1) = 0, 0, 1) <>
                  iif(coalesce(old.rpg_tipo, 1) = 0, 0, 1)))) then
  begin
    natureza = iif(coalesce(new.rpg_tipo, 1) = 0, 2, 1);
    if (not exists(select 1 from pessoa p
                   where p.pes_codigo = new.pes_codigo
                     and p.pes_natureza = :natureza)) then
    begin
      outra = null;
      select first 1 p.pes_natureza from pessoa p
       where p.pes_codigo = new.pes_codigo
       order by p.pes_natureza
        into :outra;
      if (outra is not null) then
        natureza = outra;
    end
    new.pes_natureza = natureza;
  end

  -- O contrato do associado acompanha o título para a busca pelo código de
  -- barras do carnê.
  if ((inserting and new.pes_contrato is null)
      or (updating and new.pes_contrato is not distinct from old.pes_contrato
          and (new.pes_codigo is distinct from old.pes_codigo
               or new.pes_natureza is distinct from old.pes_natureza))) then
    new.pes_contrato = (select p.pes_contrato from pessoa p
                         where p.pes_codigo = new.pes_codigo
                           and p.pes_natureza = new.pes_natureza);

  select count(*),
         coalesce(sum(coalesce(b.bxa_valor, 0) - coalesce(b.bxa_juros, 0)
                      - coalesce(b.bxa_multa, 0)), 0),
         coalesce(sum(coalesce(b.bxa_valor, 0) - coalesce(b.bxa_desconto, 0)), 0),
         coalesce(sum(coalesce(b.bxa_juros, 0)), 0),
         coalesce(sum(coalesce(b.bxa_multa, 0)), 0),
         coalesce(sum(coalesce(b.bxa_desconto, 0)), 0)
    from baixa b
   where b.rpg_codigo = new.rpg_codigo
     and b.rpg_parcela = new.rpg_parcela
    into :qtde, :abatido, :pago, :juros, :multa, :desconto;

  if (qtde > 0) then
  begin
    select first 1 b.bxa_dtbaixa, b.cai_codigo
      from baixa b
     where b.rpg_codigo = new.rpg_codigo
       and b.rpg_parcela = new.rpg_parcela
     order by b.bxa_dtbaixa desc nulls last, b.bxa_codigo desc
      into :dtbaixa, :caixa;

    comissao = (select coalesce(sum(b.bxa_vlrcomissao), 0)
                  from baixa b
                 where b.rpg_codigo = new.rpg_codigo
                   and b.rpg_parcela = new.rpg_parcela
                   and b.cai_codigo is not distinct from :caixa);

    new.rpg_juros = juros;
    new.rpg_multa = multa;
    new.rpg_desconto = desconto;
    new.rpg_vlrpago = pago;
    new.rpg_dtbaixa = dtbaixa;
    new.cai_codigo = caixa;
    new.rpg_vlrcomissao = comissao;
  end
  else if (inserting) then
  begin
    new.rpg_juros = coalesce(new.rpg_juros, 0);
    new.rpg_multa = coalesce(new.rpg_multa, 0);
    new.rpg_desconto = coalesce(new.rpg_desconto, 0);
    new.rpg_vlrpago = coalesce(new.rpg_vlrpago, 0);
    new.rpg_vlrcomissao = coalesce(new.rpg_vlrcomissao, 0);
  end
  else
  begin
    new.rpg_juros = 0;
    new.rpg_multa = 0;
    new.rpg_desconto = 0;
    new.rpg_vlrpago = 0;
    new.rpg_dtbaixa = null;
    new.cai_codigo = null;
    new.rpg_vlrcomissao = 0;
  end

  new.rpg_vlrtotal = coalesce(new.rpg_valor, 0) + new.rpg_juros
                     + new.rpg_multa - new.rpg_desconto;
  new.rpg_vlrpendente = maxvalue(new.rpg_vlrtotal - new.rpg_vlrpago, 0);
end^

-- Baixas

create trigger baixa_biu for baixa
active before insert or update position 0
as
begin
  new.bxa_valor = coalesce(new.bxa_valor, 0);
  new.bxa_juros = coalesce(new.bxa_juros, 0);
  new.bxa_multa = coalesce(new.bxa_multa, 0);
  new.bxa_desconto = coalesce(new.bxa_desconto, 0);
  new.bxa_total = new.bxa_valor - new.bxa_desconto;
end^

-- A alteração "vazia" do título dispara recpag_biu, que refaz os valores a
-- partir das baixas que restaram.
create trigger baixa_aiud for baixa
active after insert or update or delete position 0
as
begin
  if (inserting or updating) then
    update recpag set rpg_valor = rpg_valor
     where rpg_codigo = new.rpg_codigo
       and rpg_parcela = new.rpg_parcela;

  if (deleting
      or (updating and (new.rpg_codigo is distinct from old.rpg_codigo
                        or new.rpg_parcela is distinct from old.rpg_parcela))) then
    update recpag set rpg_valor = rpg_valor
     where rpg_codigo = old.rpg_codigo
       and rpg_parcela = old.rpg_parcela;
end^

-- Caixa: saldo e total de cheques transferidos.
--   cai_saldo        soma de bcx_debcred dos lançamentos do caixa na conta do
--                    dono do caixa (colaborador.cta_codigo), o mesmo "total"
--                    que o fechamento usa; depois do fechamento fica o que
--                    sobrou no caixa
--   cai_transfcheque soma de bcx_valor dos débitos de transferência de
--                    cheque (bcx_tipo 6) do caixa
-- Caixa -1 (ou nulo) é "sem caixa" e não tem linha para atualizar.

create procedure caixa_recalcula (p_caixa integer)
as
begin
  if (p_caixa is null or p_caixa <= 0) then
    exit;

  update caixa c
     set cai_saldo =
           coalesce((select sum(b.bcx_debcred)
                       from bancocaixa b
                      where b.cai_codigo = c.cai_codigo
                        and b.cta_codigo = (select col.cta_codigo
                                              from colaborador col
                                             where col.col_codigo = c.col_codigo)), 0),
         cai_transfcheque =
           coalesce((select sum(b.bcx_valor)
                       from bancocaixa b
                      where b.cai_codigo = c.cai_codigo
                        and b.bcx_tipo = 6), 0)
   where c.cai_codigo = :p_caixa;
end^

-- Lançamentos: valor com sinal, crédito positivo e débito negativo

create trigger bancocaixa_biu for bancocaixa
active before insert or update position 0
as
begin
  new.bcx_debcred = case upper(new.bcx_natureza)
                      when 'C' then coalesce(new.bcx_valor, 0)
                      when 'D' then -coalesce(new.bcx_valor, 0)
                      else 0
                    end;
end^

-- Só recalcula o caixa quando muda algo que entra no saldo, para que a
-- conciliação e a troca de situação de cheques não prendam a linha do
-- caixa de outro usuário.
create trigger bancocaixa_aiud for bancocaixa
active after insert or update or delete position 0
as
begin
  if (inserting) then
    execute procedure caixa_recalcula(new.cai_codigo);

  if (updating
      and (new.cai_codigo is distinct from old.cai_codigo
           or new.cta_codigo is distinct from old.cta_codigo
           or new.bcx_debcred is distinct from old.bcx_debcred
           or new.bcx_valor is distinct from old.bcx_valor
           or new.bcx_tipo is distinct from old.bcx_tipo)) then
  begin
    execute procedure caixa_recalcula(new.cai_codigo);
    if (new.cai_codigo is distinct from old.cai_codigo) then
      execute procedure caixa_recalcula(old.cai_codigo);
  end

  if (deleting) then
    execute procedure caixa_recalcula(old.cai_codigo);
end^

set term ; ^

-- Visões do fechamento global. O relatório filtra o período e agrupa; aqui
-- só se junta e se dá o sinal.

-- Resultado dos caixas por colaborador e plano de contas: o valor pago dos
-- títulos baixados em cada caixa, negativo nos títulos a pagar.
create view vw_relglobal (cai_codigo, col_codigo, col_usuario, cai_dtabertura,
                          rpg_dtbaixa, plc_conta, plc_descricao, plc_natureza,
                          valor) as
select c.cai_codigo, c.col_codigo, col.col_usuario, c.cai_dtabertura,
       r.rpg_dtbaixa, p.plc_conta, p.plc_descricao, p.plc_natureza,
       sum(iif(r.rpg_tipo = 0, -r.rpg_vlrpago, r.rpg_vlrpago))
  from recpag r
  join caixa c on (c.cai_codigo = r.cai_codigo)
  left join colaborador col on (col.col_codigo = c.col_codigo)
  left join planoconta p on (p.plc_codigo = r.plc_codigo)
 where r.rpg_tipo in (0, 1)
   and r.rpg_vlrpago <> 0
 group by c.cai_codigo, c.col_codigo, col.col_usuario, c.cai_dtabertura,
          r.rpg_dtbaixa, p.plc_conta, p.plc_descricao, p.plc_natureza;

-- Lançamentos das contas correntes que entram no fechamento global.
create view vw_relccglobal (cta_codigo, cta_descricao, data, historico,
                            bcx_natureza, bcx_tipo, valor) as
select b.cta_codigo, c.cta_descricao, b.bcx_dtemissao, b.bcx_historico,
       b.bcx_natureza, b.bcx_tipo, b.bcx_debcred
  from bancocaixa b
  join conta c on (c.cta_codigo = b.cta_codigo)
 where c.cta_tipo = 1
   and c.cta_relglobal = 1;
