-- The update that took back the shown menu items an earlier grant gave
-- permission levels counted a level as saved since the grant when any audit
-- row shared the level row's record version. A backup and restore gives every
-- row the same version (so did the restore of an update that failed after
-- it): on such databases it took back nothing, and levels whose
-- administrators had left "Convênio", "Reabertura de caixa" or the
-- retroactive "Fechamento de caixa" unticked still hold them.
--
-- Here the audit log alone decides, as a restore keeps it. The level's last
-- logged save (the editor's insert of the level or update of it, written in
-- the same transaction as the row) tells what its administrator left:
-- - one that wrote the permissions: an item it held stays; one it lacked while
--   it held the item's parent and every sibling always shown goes back to what
--   it wrote, when the level still holds it as the grant left it (the item's
--   whole tree with every right);
-- - one that wrote only the description: only editors of versions after the
--   grant write less than the whole row, so the level was saved since, as it
--   stands, and keeps what it holds;
-- - none (stored by a version that kept no audit): every such item it holds as
--   the grant left it is taken back, and named.
-- Only grants whose item the stored configuration shows are looked at (one it
-- hides could not be chosen in the editor). Where the earlier update did its
-- work this takes back nothing more. Each level changed gets an audit row
-- naming what was taken back, and the update shows the list of them
-- (avisoatualizacao).
--
-- A level's text is read as the login reads it (179 lines of 30 flags on CR,
-- LF or both; a short or missing line is "0") and a level changed is written
-- back in the editor's form; a text of more than 8,000 characters, which no
-- editor wrote, is left as it is. Tags are written kind digit and line number
-- (1134: kind 1, line 134); the rights of a kind are positions 2 onwards
-- (kind 1 six, 2 twenty-nine, 3 two, 4 four, 5 four, 6 one).

set term ^ ;

execute block
as
  -- A level's text as the login reads it: 179 lines of 30 flags.
  declare function tabela(t varchar(8000)) returns varchar(5370)
  as
    declare variable r varchar(5370) = '';
    declare variable v_linha varchar(30);
    declare variable cr char(1);
    declare variable n integer = 0;
    declare variable i integer;
    declare variable p integer = 1;
    declare variable q integer;
  begin
    cr = ascii_char(13);
    t = replace(replace(t, ascii_char(13) || ascii_char(10), cr), ascii_char(10), cr);
    while (n < 179) do
    begin
      n = n + 1;
      v_linha = '';
      if (p <= char_length(t)) then
      begin
        q = position(cr, t, p);
        if (q = 0) then q = char_length(t) + 1;
        v_linha = substring(t from p for minvalue(q - p, 30));
        p = q + 1;
      end
      i = 0;
      while (i < 30) do
      begin
        i = i + 1;
        r = r || iif(substring(v_linha from i for 1) = '1', '1', '0');
      end
    end
    return r;
  end

  -- The level `b` with one grant taken back, when it holds the item's whole
  -- tree with every right, its parent and every sibling always shown. With
  -- the level's last logged save `antes`, only an item that save lacked while
  -- it held the parent and those siblings, and the tree goes back to what
  -- that save wrote; without it, the tree is denied.
  declare function retira(b varchar(5370), pai integer, irmaos varchar(400), arvore varchar(400),
                          antes varchar(5370))
    returns varchar(5370)
  as
    declare variable p integer;
    declare variable q integer;
    declare variable tag integer;
    declare variable k integer;
    declare variable passo integer;
  begin
    if (pai > 0 and substring(b from (mod(pai, 1000) - 1) * 30 + 1 for 1) <> '1') then return b;
    if (antes is not null) then
    begin
      if (pai > 0 and substring(antes from (mod(pai, 1000) - 1) * 30 + 1 for 1) <> '1') then return b;
      q = position(',', arvore);
      if (q = 0) then q = char_length(arvore) + 1;
      tag = cast(substring(arvore from 1 for q - 1) as integer);
      if (substring(antes from (mod(tag, 1000) - 1) * 30 + 1 for 1) = '1') then return b;
    end
    p = 1;
    while (p <= char_length(irmaos)) do
    begin
      q = position(',', irmaos, p);
      if (q = 0) then q = char_length(irmaos) + 1;
      tag = cast(substring(irmaos from p for q - p) as integer);
      if (substring(b from (mod(tag, 1000) - 1) * 30 + 1 for 1) <> '1') then return b;
      if (antes is not null and substring(antes from (mod(tag, 1000) - 1) * 30 + 1 for 1) <> '1') then return b;
      p = q + 1;
    end
    -- First pass: the whole tree as the grant left it; second: taken back.
    passo = 1;
    while (passo <= 2) do
    begin
      p = 1;
      while (p <= char_length(arvore)) do
      begin
        q = position(',', arvore, p);
        if (q = 0) then q = char_length(arvore) + 1;
        tag = cast(substring(arvore from p for q - p) as integer);
        k = 1 + decode(tag / 1000, 1, 6, 2, 29, 3, 2, 4, 4, 5, 4, 6, 1, 0);
        if (passo = 1) then
        begin
          if (substring(b from (mod(tag, 1000) - 1) * 30 + 1 for k) <> rpad('', k, '1')) then return b;
        end
        else
          b = overlay(b placing coalesce(substring(antes from (mod(tag, 1000) - 1) * 30 + 1 for k), rpad('', k, '0'))
                      from (mod(tag, 1000) - 1) * 30 + 1 for k);
        p = q + 1;
      end
      passo = passo + 1;
    end
    return b;
  end

  -- What the level's last logged save (the audit row of the editor's insert
  -- of the level or update of it) wrote of its permissions: their text; an
  -- empty text when it wrote only the description; null without a logged
  -- save, or when the text cannot be read from it.
  declare function salvo(codigo integer) returns varchar(8000)
  as
    declare variable v_sql varchar(8000);
    declare variable p integer;
    declare variable q integer;
  begin
    for select cast(g.log_sql as varchar(8000))
          from logsql g
         where (g.log_sql starting with 'insert into nivelpermissao' or g.log_sql starting with 'update nivelpermissao')
           and char_length(g.log_sql) <= 8000
           and ((g.log_sql starting with 'insert' and g.log_sql containing 'values (' || :codigo || ',')
             or (g.log_sql starting with 'update'
                 and (g.log_sql like '%nvp_codigo = ' || :codigo
                   or g.log_sql like '%nvp_codigo = ' || :codigo || ' %')))
         order by g.log_codigo desc
          into :v_sql
    do
    begin
      if (v_sql not containing 'nvp_acesso') then return '';
      -- The text is the quoted run of flags and line breaks (the log writes
      -- its quotes as acute accents): found by its first line break, then
      -- back to its opening quote, and on to the closing one.
      q = position(ascii_char(13), v_sql);
      if (q = 0) then q = position(ascii_char(10), v_sql);
      if (q > 0) then
      begin
        p = q - 1;
        while (p > 0 and substring(v_sql from p for 1) in ('0', '1')) do p = p - 1;
        if (p > 0 and substring(v_sql from p for 1) in ('''', '´')) then
        begin
          q = position(substring(v_sql from p for 1), v_sql, p + 1);
          if (q > p) then return substring(v_sql from p + 1 for q - p - 1);
        end
      end
      return null;
    end
    return null;
  end

  declare variable v_codigo integer;
  declare variable v_descricao varchar(100);
  declare variable v_texto varchar(8000);
  declare variable v_linhas varchar(5370);
  declare variable v_novo varchar(5370);
  declare variable v_antes varchar(5370);
  declare variable v_salvo varchar(8000);
  declare variable v_saida varchar(5600);
  declare variable v_cr char(1);
  declare variable v_itens varchar(400);
  declare variable v_parte varchar(600);
  declare variable v_niveis varchar(3500) = '';
  declare variable v_mais smallint = 0;
  declare variable v_volta smallint;
  declare variable v_muda smallint;
  declare variable n integer;
  declare variable v_agenda smallint = 0;
  declare variable v_convenio smallint = 0;
  declare variable v_funeral smallint = 0;
  declare variable v_modconvenio smallint = 0;
  declare variable v_app smallint = 0;
  declare variable v_reabertura smallint = 0;
  declare variable v_graficos smallint = 0;
  declare variable v_raiz varchar(100) = '1,11,131,15,30,25,34';
  declare variable v_admin varchar(200) = '71,1035,1036,99,109,129,168,173,59,1178,40,41,149,107,125,127';
begin
  select coalesce(cfg_modagenda, 0), coalesce(cfg_tpagendamento, 0), coalesce(cfg_modfuntalivex, 0),
         coalesce(cfg_modconvenio, 0), coalesce(cfg_appcliente, 0), coalesce(cfg_reaberturacaixa, 0)
    from config where cfg_codigo = 1
    into :v_agenda, :v_convenio, :v_funeral, :v_modconvenio, :v_app, :v_reabertura;
  -- The charts follow the flags of the user's company: shown to some staff
  -- when any company has them.
  if (exists (select 1 from empresa
               where substring(emp_parametro from 11 for 1) = '1'
                  or substring(emp_parametro from 12 for 1) = '1')) then v_graficos = 1;

  v_cr = ascii_char(13);
  for select n.nvp_codigo, n.nvp_descricao, cast(n.nvp_acesso as varchar(8000))
        from nivelpermissao n
       where n.nvp_acesso is not null
         and char_length(n.nvp_acesso) <= 8000
       order by n.nvp_codigo
        into :v_codigo, :v_descricao, :v_texto
  do
  begin
    v_linhas = tabela(v_texto);
    -- A first round finds whether anything could go back at all; only then
    -- is the audit log read, and a second round takes back what it allows.
    v_salvo = null;
    v_muda = 0;
    v_volta = 1;
    while (v_volta <= 2) do
    begin
      v_novo = v_linhas;
      v_itens = '';
      -- Cadastro > Módulo clínica > Convênio, then Módulo clínica itself.
      if (v_agenda <> 0 and v_convenio <> 0) then
      begin
        v_antes = v_novo;
        v_novo = retira(v_novo, 73, '1074,1075,1081,1082,1085,1083,1084', '1134', v_salvo);
        if (v_novo <> v_antes) then v_itens = v_itens || ', Convênio';
      end
      if (v_agenda <> 0) then
      begin
        v_antes = v_novo;
        v_novo = retira(v_novo, 1, '2002,1003,1004,1005,1006,1007,1008,1162,1170,1176,130,1009,1010,1123,12,86',
                        '73,1074,1134,1075,1081,1082,1085,1083,1084', v_salvo);
        if (v_novo <> v_antes) then v_itens = v_itens || ', Módulo clínica';
        v_antes = v_novo;
        v_novo = retira(v_novo, 0, v_raiz, '77,4072,76', v_salvo);
        if (v_novo <> v_antes) then v_itens = v_itens || ', Mod.Clínica';
      end
      if (v_funeral <> 0) then
      begin
        v_antes = v_novo;
        v_novo = retira(v_novo, 0, v_raiz, '108,1089,1088,1148', v_salvo);
        if (v_novo <> v_antes) then v_itens = v_itens || ', Mod.Funeral';
      end
      if (v_modconvenio <> 0) then
      begin
        v_antes = v_novo;
        v_novo = retira(v_novo, 0, v_raiz, '164,1165,1177', v_salvo);
        if (v_novo <> v_antes) then v_itens = v_itens || ', Mód.Convênio';
      end
      if (v_graficos <> 0) then
      begin
        v_antes = v_novo;
        v_novo = retira(v_novo, 25, '27,137,28,78,90', '155,156', v_salvo);
        if (v_novo <> v_antes) then v_itens = v_itens || ', DashBoard';
        v_antes = v_novo;
        v_novo = retira(v_novo, 25, '27,137,28,78,90', '29,175', v_salvo);
        if (v_novo <> v_antes) then v_itens = v_itens || ', Gráficos';
      end
      if (v_app <> 0) then
      begin
        v_antes = v_novo;
        v_novo = retira(v_novo, 34, v_admin, '151,157,1158,1159,1160,152,154', v_salvo);
        if (v_novo <> v_antes) then v_itens = v_itens || ', App Cliente';
      end
      if (v_reabertura <> 0) then
      begin
        v_antes = v_novo;
        v_novo = retira(v_novo, 34, v_admin, '39', v_salvo);
        if (v_novo <> v_antes) then v_itens = v_itens || ', Reabertura de caixa';
        v_antes = v_novo;
        v_novo = retira(v_novo, 34, v_admin, '47', v_salvo);
        if (v_novo <> v_antes) then v_itens = v_itens || ', Fechamento de caixa';
      end

      if (v_novo = v_linhas) then
        v_volta = 3;
      else if (v_volta = 2) then
      begin
        v_muda = 1;
        v_volta = 3;
      end
      else
      begin
        v_salvo = salvo(v_codigo);
        -- Saved since with only its description changed: it keeps what it holds.
        if (v_salvo = '') then
          v_volta = 3;
        else
        begin
          if (v_salvo is not null) then v_salvo = tabela(v_salvo);
          v_volta = 2;
        end
      end
    end

    if (v_muda = 1) then
    begin
      v_saida = substring(v_novo from 1 for 30);
      n = 1;
      while (n < 179) do
      begin
        v_saida = v_saida || v_cr || substring(v_novo from n * 30 + 1 for 30);
        n = n + 1;
      end
      update nivelpermissao set nvp_acesso = :v_saida where nvp_codigo = :v_codigo;
      v_itens = substring(v_itens from 3);
      insert into logsql (log_codigo, log_acao, log_data, log_hora, log_usuario, log_micro, log_sql, log_tela)
      values (gen_id(gen_logsql, 1), 'U', current_date, substring(cast(current_time as varchar(20)) from 1 for 5),
              'ATUALIZAÇÃO DO BANCO', null,
              'UPDATE NIVELPERMISSAO: RETIRADOS OS ITENS QUE A CONFIGURAÇÃO MOSTRA E O NÍVEL NÃO TINHA MARCADO (' ||
              :v_itens || ') WHERE NVP_CODIGO = ' || :v_codigo,
              'Nível de Permissão');
      v_parte = coalesce(trim(v_descricao), '') || ' (código ' || v_codigo || '): ' || v_itens;
      if (char_length(v_niveis) + char_length(v_parte) > 3300) then
        v_mais = 1;
      else
        v_niveis = v_niveis || iif(v_niveis = '', '', ascii_char(10)) || v_parte;
    end
  end

  if (v_niveis <> '') then
    insert into avisoatualizacao (ava_codigo, ava_versao, ava_texto)
    values (gen_id(gen_avisoatualizacao, 1), 220,
            'Uma atualização anterior deu a níveis de permissão itens do menu que a configuração mostra e que o ' ||
            'administrador não tinha marcado, e a correção feita depois deixou alguns deles com esses itens. Eles ' ||
            'foram retirados destes níveis:' || ascii_char(10) || :v_niveis ||
            iif(:v_mais = 1, ascii_char(10) || 'e de outros níveis, que o log de auditoria lista', '') ||
            ascii_char(10) || 'Confira esses níveis em "Nível de Permissão" e marque o que eles devem ter.');
end^

set term ; ^
