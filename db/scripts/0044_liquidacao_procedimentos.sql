-- Procedures for the settlement writer. A receipt runs in a transaction of
-- its own, and every statement a client prepares dies with its transaction:
-- each receipt would prepare again the desk reservation and the taking of
-- its instalments. Compiled inside a procedure, those statements are
-- prepared once per connection and the client only prepares the call.

set term ^ ;

-- The desk's slot (taken before its state is read, so a closing after it
-- waits for this receipt), a block of settlement codes and a block of
-- movement codes: returns the last code of each block and the desk's state.
create or alter procedure caixa_reserva_codigos (p_caixa integer, p_baixas bigint, p_movimentos bigint)
returns (baixa bigint, movimento bigint, status smallint)
as
begin
  execute procedure caixa_ocupa_vaga(:p_caixa);
  baixa = gen_id(gen_baixa, :p_baixas);
  movimento = gen_id(gen_bancocaixa, :p_movimentos);
  status = (select cai_status from caixa where cai_codigo = :p_caixa);
  suspend;
end^

-- Takes (locks) an instalment only while it is still open with the pending
-- value listed (in cents); a return's settlement also marks it with the
-- return and the bank's occurrence. tomada: 1 taken, 0 not.
create or alter procedure recpag_toma_parcela (p_codigo integer, p_parcela integer, p_tipo smallint,
  p_centavos bigint, p_usuario varchar(60), p_retorno integer, p_ocorrencia varchar(200))
returns (tomada smallint)
as
begin
  if (p_retorno is null) then
    update recpag set rpg_microlog = :p_usuario
     where rpg_codigo = :p_codigo and rpg_parcela = :p_parcela and rpg_tipo = :p_tipo
       and rpg_vlrpendente > 0 and cast(rpg_vlrpendente * 100 as bigint) = :p_centavos;
  else
    update recpag set rpg_microlog = :p_usuario, ret_codigo = :p_retorno, rpg_ocoboleto = :p_ocorrencia
     where rpg_codigo = :p_codigo and rpg_parcela = :p_parcela and rpg_tipo = :p_tipo
       and rpg_vlrpendente > 0 and cast(rpg_vlrpendente * 100 as bigint) = :p_centavos;
  tomada = row_count;
  suspend;
end^

set term ; ^
