// Load lists, orders, invoices and the billing-date control of the demo,
// dated from the day the demo is built. Company 1 ("FRIG") bills with the
// billing-date control on and today's date open; its load lists cover every
// situation, a master with its child, one hidden by a returned invoice, and
// invoices in every state the status panel counts. Company 2 ("AGRI") has
// billed load lists for the delivery order.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "database/demo/DemoParts.h"
#include "database/packages/Faturamento.h"
#include "platform/fiscal/AccessKey.h"

namespace database::demo {

namespace {

// A load list as SeedBilling inserts it. A null placa marks one without transport: carrier,
// vehicle and driver then go in as NULL too. mestre holds the number of the master load list, so
// load list 7 with mestre 6 is the child of 6, while 0 becomes NULL in the column.
struct Romaneio {
  int seq;
  int empresa;
  const char* placa;
  const char* uf;
  const char* lacre;
  int mestre;  // 0: none
  const char* observacao;
};

// An order with its single item: seq is the key of both rows, and the value is quantidade times
// preco rounded to cents. The company is not held here; SeedBilling takes it from romaneio, where
// 11 and above mean company 2.
struct Pedido {
  int seq;
  int romaneio;
  const char* situacao;
  int produto;
  double quantidade;
  double preco;
};

// An invoice of an order: its situation, its NF-e's situation and emission
// form, and the days its exit date lies before today.
struct Nota {
  // One number keys both the outgoing invoice and its electronic document, which is how the two
  // rows point at each other. The printed number is seq + 5000, so 2001 is invoice 7001.
  int seq;
  // The order must already be in the table: the invoice's client, load list and value are selected
  // from it, and an unknown number would insert no invoice row.
  int pedido;
  const char* situacao;
  const char* situacaoNFe;
  int forma;
  int diasAntes;
};

// Turns a null pointer into SQL NULL. Building a std::string from a null pointer is undefined
// behaviour, so optional text of the tables below goes through here instead of being bound
// directly.
db::Value Texto(const char* s) { return s ? db::Value(std::string(s)) : db::Value(); }

// Company 2 expedites by hand: an approved order to expedite (2201), expedited
// orders ready for a load list (2202, 2203 and the merchant order 2204), an
// unbilled load list to add to (13), a client with an overdue title, a vehicle
// that brings its driver, and a supervisor (login SUPERVISOR, only when the
// build is given its password) who may release overdue clients and unchecked
// load lists. Only category 4 asks for the clients' taxpayer check.
void SeedExpedicaoManual(db::Connection& c, const std::string& user, double hoje, const std::vector<int>& clientes,
                         const std::string& senhaSupervisor) {
  // SeedBilling makes the parameter row of company 2 before calling this function; without that
  // row the UPDATE would match nothing and the manual expedition would stay off with no error.
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET EXPEDICAO_MANUAL_SIMPLIFICADA = 1, VALIDA_CLIENTE_DEV_ROMANEIO = 1, "
            "UTILIZA_ORDEM_ENTREGA = 0, VALIDAR_TIPO_FRETE_ROMANEIO = 0, FRETE_PADRAO = 0, VERSAO_XML_NFE = '4.00' "
            "WHERE CODIGO_EMPRESA = 2");
  // Clears the check on every category present, so it has to come before category 4 is inserted
  // with the value 1. In the other order category 4 would lose its check as well. Categories added
  // by later steps state their own value or leave it empty.
  c.Execute("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 0");
  c.Execute("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
            "CONSULTA_SIT_CLIENTE_SEFAZ) VALUES (4, 'Venda com consulta Sefaz', 1, 1)");

  // Transport: the carrier's and the staff's registry entities, and the truck's default driver.
  for (const char* e : {"9801, 'Transportes Rota Pantanal Ltda', '66777888000181'",
                        "9802, 'José Carlos Pereira', '52998224725'", "9803, 'Antônio Ribeiro', '11144477735'"})
    c.Execute(std::string("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ATIVA) VALUES (") + e + ", 1)");
  // Ties carrier 1 to the entity just inserted. SeedDetalheRomaneio names the same entity 9801 as
  // the sender of its transport order, so the number has to stay the same in both places.
  c.Execute("UPDATE TALVO_VEN.TRANSPORTADORA SET ID_ENTIDADE = 9801 WHERE SEQUENCIAL_TRANSPORTADORA = 1");
  // The employee codes 31 and 32 are what PARAMETRO_EQUIPAMENTO stores for vehicle 1 below, not
  // the ids 9802 and 9803; changing a code here without changing it there would break the default
  // driver and delivery man.
  c.Execute("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, CODIGO_FUNCIONARIO, ID_ENTIDADE, TIPO) "
            "VALUES (9802, 'JOSÉ CARLOS PEREIRA', 31, 9802, 'PR'), (9803, 'ANTÔNIO RIBEIRO', 32, 9803, 'PR')");
  c.Execute("INSERT INTO TALVO_VEN.PARAMETRO_EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_MOTORISTA, CODIGO_ENTREGADOR) "
            "VALUES (1, 31, 32)");

  // The supervisor: a login only with a password given to the build.
  if (!senhaSupervisor.empty()) {
    // With an empty password this step adds neither the login nor its employee row, and the rows
    // for the supervisor's companies are left out as well. The UPDATE on USERNAME 'SUPERVISOR' in
    // SeedPesagemDivergente then finds no row made here.
    c.CreateClerk("SUPERVISOR", senhaSupervisor);
    // This row carries the two release rights. Its employee code is left out here and set to 41 by
    // SeedPesagemDivergente, which also places code 41 under employee 42.
    c.Execute("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, PERMITE_CLIENTE_DEV_ROMANEIO, "
              "LIBERA_PEDIDO_SEM_SINTEGRA) VALUES (9801, 'Supervisor de expedição', 'SUPERVISOR', 1, 1)");
    for (int empresa : {1, 2})
      c.ExecuteWith("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) VALUES ('SUPERVISOR', :e)",
                    {{"e", empresa}});
  }

  // The merchant: the third client sells through a representative who is the client itself.
  c.Execute("INSERT INTO TALVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) "
            "VALUES (9901, 'Marchant - revenda própria', 'R')");
  // Copying ID_ENTIDADE from the client is what makes agent and client the same party, the mark of
  // a merchant together with commission type 9901. The row is selected, so a missing client gives
  // no agent. Order 2204 and the titles of SeedEditorNotaSaida use agent 9901.
  c.ExecuteWith("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL, "
                "ID_TIPO_COMISSAO) SELECT 9901, ID_ENTIDADE, RAZAO_SOCIAL, 9901 FROM TALVO_FIN.CLIENTE "
                "WHERE CODIGO_CLIENTE = :c",
                {{"c", clientes[2]}});

  // The overdue client: a post-dated cheque of company 2, due two weeks ago, returned unpaid.
  c.Execute("INSERT INTO TALVO_FIN.MOTIVO_DEVOLUCAO (ID_MOTIVO_DEVOLUCAO, DESCRICAO) SELECT 11, "
            "'Cheque sem fundos - 1ª apresentação' FROM DUAL "
            "WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.MOTIVO_DEVOLUCAO WHERE ID_MOTIVO_DEVOLUCAO = 11)");
  // The cheque belongs to the second client and to company 2 and falls due fourteen days before
  // today. Order 2203 is given to the same client index, which is how the expedition meets an
  // overdue client.
  c.ExecuteWith("INSERT INTO TALVO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, CODIGO_EMPRESA_LOCAL, NUMERO_CHEQUE, "
                "VENCIMENTO, VALOR) VALUES (9901, :c, 2, 850123, :v, 4380.00)",
                {{"c", clientes[1]}, {"v", hoje - 14}});
  // The return is dated two days after the due date (today - 12 against today - 14) and points at
  // reason 11, which was added above if it was missing.
  c.ExecuteWith("INSERT INTO TALVO_FIN.MOVIMENTO_CHEQUE_PRE (ID_MOVIMENTO_CHEQUE_PRE, SEQUENCIAL_CHEQUE_PRE, TIPO, "
                "ID_MOTIVO_DEVOLUCAO, DATA) VALUES (9901, 9901, 2, 11, :d)",
                {{"d", hoje - 12}});

  // The unbilled load list 13, one order in it.
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
                "OBSERVACOES, CODIGO_MODALIDADE_FRETE, USUARIO_VISTO) VALUES (13, 2, :d, :d, 'A', "
                "'Rota Dourados', 0, UPPER(:u))",
                {{"d", NaHora(c, hoje, 7.0)}, {"u", user}});

  // cliente is an index into clientes, not a client code. An empty romaneio leaves the order free
  // for a load list, and itensExpedidos counts how many of its two items, from the first on, are
  // marked as expedited.
  struct PedidoExpedicao {
    int seq;
    size_t cliente;
    int categoria;
    db::Value romaneio;
    int itensExpedidos;  // of two
    bool representante;
  };
  const PedidoExpedicao pedidos[] = {
      {2201, 0, 4, db::Value(), 0, false},  // to expedite on the expedition tab
      {2202, 0, 4, db::Value(), 2, false},
      {2203, 1, 1, db::Value(), 2, false},  // its client has an overdue title
      {2204, 2, 1, db::Value(), 2, true},   // merchant
      {2205, 0, 1, db::Value(13), 2, false},
  };
  // Every order here goes to company 2 with the same two items, so only the columns of the table
  // above vary. The gross weight 1240 follows from the items: 40 pieces and 22 pieces at an
  // average of 20 give 800 + 440.
  for (const auto& p : pedidos) {
    // The loading order is bound as 1 only when there is a load list. For a free order both
    // columns are NULL, so it carries no place in a load it is not part of.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, CODIGO_MODALIDADE_FRETE, CODIGO_REPRESENTANTE, "
                  "PESO_BRUTO, VALOR_TOTAL) VALUES (:s, 2, :s, :c, :d, :d + 1, 'A', 1, :r, :o, :cat, 1, 0, :rep, "
                  "1240, 27156.00)",
                  {{"s", p.seq}, {"c", clientes[p.cliente]}, {"d", hoje}, {"r", p.romaneio},
                   {"o", p.romaneio.IsNull() ? db::Value() : db::Value(1)}, {"cat", p.categoria},
                   {"rep", p.representante ? db::Value(9901) : db::Value()}});
    // Item keys are the order number times ten plus the position: 22010 and 22011 for order 2201.
    // The totals are pieces times average weight times price: 40 x 20 x 21.90 = 17520 and 22 x 20
    // x 27.50 = 12100. An item counts as expedited while its position is below itensExpedidos, so
    // 0 marks none and 2 marks both.
    for (int i = 0; i < 2; ++i)
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                    "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, PESO_MEDIO_ESTOQUE, VALOR_UNITARIO, "
                    "VALOR_TOTAL_PRODUTO, EXPEDIDO, MODO_EMBARQUE, TIPO_UNIDADE_MEDIDA) "
                    "VALUES (:s, :p, :prod, :q, :q, :q, 20, :v, :t, :x, 'B', 'P')",
                    {{"s", p.seq * 10 + i}, {"p", p.seq}, {"prod", i == 0 ? 1001 : 1002}, {"q", i == 0 ? 40 : 22},
                     {"v", i == 0 ? 21.90 : 27.50}, {"t", i == 0 ? 17520.00 : 12100.00},
                     {"x", i < p.itensExpedidos ? 1 : 0}});
  }

  // Load lists composed on the demo draw keys from 101 on, past the demo's own.
  for (int k = 0; k < 100; ++k)
    if (c.QueryValue("SELECT TALVO_VEN.SQ_ROMANEIO.NEXTVAL FROM DUAL").AsFloat() >= 100) break;
}

// The load-list detail: load list 21 of company 1 is pending with its carrier
// (which issues cargo manifests) and orders shipped without reader for a
// client near its order limit; truck 1 brings its driver and delivery man;
// weighing tickets of the last three days, a CT-e order with trips left,
// delivery sectors, the company's postal code and sanitary certificates on.
// Company 4 ("OUTR") has load list 31 for the items tab of that branch.
void SeedDetalheRomaneio(db::Connection& c, const std::string& user, double hoje, int cliente) {
  const char* ufs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                       "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
  // The abbreviation also serves as the name. A state already present keeps the name it has, since
  // the insert skips it.
  for (const char* uf : ufs)
    c.ExecuteWith("INSERT INTO TALVO_MAT.ESTADO (UF, NOME) SELECT :u, :u FROM DUAL "
                  "WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.ESTADO WHERE UF = :u)",
                  {{"u", std::string(uf)}});
  // The postcode given to company 1 is one of the two inserted into the postcode table just below,
  // so looking it up finds a street.
  c.Execute("UPDATE TALVO_FIS.EMPRESA SET CEP = '79002000', CODIGO_PAIS = 55 WHERE CODIGO_EMPRESA = 1");
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_CONTROLE_CSN = 1, PREENCHER_CEP_AUTOMATICAMENTE = 1, "
            "TIPO_CARGA = '03', INF_NUMERO_LOTE_PRODUTO = 0 WHERE CODIGO_EMPRESA = 1");
  // The name is compared in upper case, so the stored USERNAME has to be in upper case to match. A
  // user without an employee row gets no right and no error.
  c.ExecuteWith("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_INF_QTDE_GANCHOS_ROMAN = 1, PERMITE_INF_QTDE_PALLET_ROMAN = 1 "
                "WHERE USERNAME = UPPER(:u)",
                {{"u", user}});
  for (const char* cep : {"79002000", "79100000"})
    c.ExecuteWith("INSERT INTO TALVO_FIN.CEP (CEP, LOGRADOURO, BAIRRO) SELECT :c, 'Avenida Afonso Pena', 'Centro' "
                  "FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.CEP WHERE CEP = :c)",
                  {{"c", std::string(cep)}});
  // Sector 3 with code 30 is the one the freight tables and load lists 6, 7, 41 and 42 refer to
  // later, by id and by code; both numbers have to stay as they are here.
  c.Execute("INSERT INTO TALVO_VEN.SETOR_ENTREGA (ID_SETOR_ENTREGA, CODIGO_SETOR_ENTREGA, DESCRICAO) VALUES "
            "(1, 10, 'Campo Grande - Centro'), (2, 20, 'Campo Grande - Bairros'), (3, 30, 'Interior do estado')");
  c.Execute("INSERT INTO TALVO_PEC.CATEGORIA_PESAGEM (ID_CATEGORIA_PESAGEM, DESCRICAO, CONFERE_FATURAMENTO) "
            "SELECT 1, 'Expedição', 1 FROM DUAL "
            "WHERE NOT EXISTS (SELECT 1 FROM TALVO_PEC.CATEGORIA_PESAGEM WHERE ID_CATEGORIA_PESAGEM = 1)");
  // dias counts back from today and liquido is the net weight; the gross weight is not listed
  // because the insert derives it as the tare of 9200 plus the net, 27050 for weighing 901.
  struct Pesagem { int id; double dias; const char* placa; double liquido; };
  const Pesagem pesagens[] = {{901, 2, "QAZ2E45", 17850}, {902, 1, "BRA2E19", 21340}, {903, 0, "QAZ2E45", 18420}};
  for (const auto& p : pesagens)
    c.ExecuteWith("INSERT INTO TALVO_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, PLACA, UF_PLACA, "
                  "DATA_CRIACAO, DATA_TARA, TARA, DATA_PESO_BRUTO, PESO_BRUTO, PESO_LIQUIDO, OBSERVACAO) "
                  "VALUES (:i, 1, 1, :p, 'MS', :d, :t, 9200, :b, 9200 + :l, :l, 'Carregamento câmara 2')",
                  {{"i", p.id},
                   {"p", std::string(p.placa)},
                   {"d", hoje - p.dias},
                   DataParam("t", NaHora(c, hoje - p.dias, 7.2)),
                   DataParam("b", NaHora(c, hoje - p.dias, 9.6)),
                   {"l", p.liquido}});
  // Depends on entity 9801, the carrier's, which SeedExpedicaoManual inserts; that step therefore
  // runs before this one.
  c.ExecuteWith("INSERT INTO TALVO_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, CODIGO_EMPRESA, ID_REMETENTE, DATA_EMISSAO, SITUACAO, "
                "QUANTIDADE_VIAGENS, OBSERVACAO) VALUES (1, 1, 9801, :d, 'A', 8, 'Contrato mensal de transporte')",
                {{"d", hoje - 5}});
  c.Execute("INSERT INTO TALVO_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO) "
            "VALUES (1, '02011000', 'Carcaças e meias-carcaças de bovino, frescas ou refrigeradas')");
  // Product 1001 comes from SeedBilling's product list, so this UPDATE needs that insert to have
  // run. The classification it points at is the row added just above, whose NCM is the product's
  // own, 02011000.
  c.Execute("UPDATE TALVO_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 1, PESO_LIQUIDO = 1 WHERE SEQUENCIAL_PRODUTO = 1001");
  // Turns on the limit check for category 1, the category of all orders of load lists 21 and 31,
  // which is why the client below gets limits that leave room for the first order.
  c.Execute("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1, TOLERANCIA = 5 "
            "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
  // The client may buy up to 70.000,00 per order; load list 21's first order is worth 68.550,00.
  c.ExecuteWith("UPDATE TALVO_FIN.CLIENTE SET LIMITE_CREDITO = 250000, LIMITE_PEDIDO = 70000, TIPO_LIMITE_PEDIDO = 'P', "
                "BLOQUEIO_LIMITE = 1 WHERE CODIGO_CLIENTE = :c",
                {{"c", cliente}});

  // Company 4 is made here and used by later steps: the manual freight of SeedFreteRomaneio and
  // the invoices of SeedNotasKalumboBralmira and SeedNotasOutroRamo. This step has to stay ahead
  // of them.
  c.Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CIDADE, UF, RAMO_ATIVIDADE, "
            "CODIGO_PAIS) VALUES (4, 'Bralmira Alimentos Ltda', 'Bralmira', 'Dourados', 'MS', 'OUTR', 55)");
  c.ExecuteWith("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT UPPER(:u), 4 FROM DUAL "
                "WHERE NOT EXISTS (SELECT 1 FROM TALVO.EMPRESA_USUARIO WHERE USERNAME = UPPER(:u) AND CODIGO_EMPRESA = 4)",
                {{"u", user}});
  c.Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, VERSAO_XML_NFE) "
            "VALUES (4, 0, '4.00')");
  c.Execute("INSERT INTO TALVO_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) VALUES (1, 'Caixa papelão 20 kg', 0.8)");
  // Packaging goes to the two products counted in boxes, 2001 and 3001, which are also the items
  // of load list 31.
  c.Execute("UPDATE TALVO_VEN.PRODUTO SET ID_EMBALAGEM = 1 WHERE SEQUENCIAL_PRODUTO IN (2001, 3001)");

  struct Carga { int seq; int empresa; const char* observacao; };
  // Both load lists take the same carrier and freight modality 0 and stay in situation 'A'. The
  // literals 21 and 31 are the numbers the item table below refers to, so they have to change
  // together.
  for (const Carga& r : {Carga{21, 1, "Aguardando fechamento da expedição"}, Carga{31, 4, "Entrega Dourados"}})
    c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
                  "OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, USUARIO_INCLUSAO, DATA_INCLUSAO) "
                  "VALUES (:s, :e, :d, :h, 'A', :o, 1, 0, UPPER(:u), :d)",
                  {{"s", r.seq}, {"e", r.empresa}, {"d", NaHora(c, hoje, 7.5)}, {"h", hoje}, {"o", std::string(r.observacao)},
                   {"u", user}});
  c.Execute("INSERT INTO TALVO_VEN.ROMANEIO_CERTIFICADO (ID_ROMANEIO_CERTIFICADO, SEQUENCIAL_ROMANEIO, "
            "CERTIFICADO_SANITARIO_NACIONAL) VALUES (TALVO_VEN.SQ_ROMANEIO_CERTIFICADO.NEXTVAL, 21, 'CSN 2024/0815')");

  // pedido is first of all the key of the item; it is also the order's key except for 2302, which
  // is put into order 2301. peso 0 stands for an item not shipped yet and decides three columns at
  // once.
  struct Item { int pedido; int romaneio; int empresa; int produto; const char* tipo; double quantidade; double peso; double preco; };
  // Order 2301 is worth 2000 x 21.90 = 43800 plus 900 x 27.50 = 24750, together 68550. That is
  // 1450 under the client's limit of 70000 per order, so a small increase of a quantity passes it.
  const Item itens[] = {
      {2301, 21, 1, 1001, "P", 2000, 2000, 21.90}, {2302, 21, 1, 1002, "P", 900, 0, 27.50},
      {2303, 21, 1, 3001, "U", 30, 0, 12.00},      {2311, 31, 4, 2001, "P", 400, 0, 89.90},
      {2312, 31, 4, 3001, "U", 50, 0, 12.00},
  };
  // Counts orders over both load lists: 2301 and 2303 get 1 and 2 on load list 21, 2311 and 2312
  // go on with 3 and 4 on load list 31. It moves only when an order is inserted, not for the
  // second item of 2301.
  int ordem = 1;
  for (const Item& i : itens) {
    const bool novoPedido = i.pedido != 2302;  // 2301 and 2302 are one order of two items
    const int pedido = i.pedido == 2302 ? 2301 : i.pedido;
    // Skipped for item 2302, since a second insert would repeat the key of order 2301. The order
    // of the rows matters: 2301 has to come before 2302 so that its order exists.
    if (novoPedido)
      c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                    "DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                    "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, CODIGO_MODALIDADE_FRETE) "
                    "VALUES (:p, :e, :p, :c, :d, :d + 1, 'A', 1, :r, :o, 1, 1, 0)",
                    {{"p", pedido}, {"e", i.empresa}, {"c", cliente}, {"d", hoje - 1}, {"r", i.romaneio}, {"o", ordem++}});
    // Only an item with weight counts as shipped: 2301 gets 100 pieces, its weight of 2000 and the
    // mark 1, while the others get 0 in all three columns. An item sold by unit would take its own
    // quantity instead of 100.
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                  "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, "
                  "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO) "
                  "VALUES (:s, :p, :pr, :q, :q, :q, :x, :w, :v, :t, 'B', :e)",
                  {{"s", i.pedido}, {"p", pedido}, {"pr", i.produto}, {"q", i.quantidade},
                   {"x", i.peso > 0 ? db::Value(i.tipo[0] == 'U' ? i.quantidade : 100.0) : db::Value(0)},
                   {"w", i.peso}, {"v", i.preco}, {"t", std::string(i.tipo)}, {"e", i.peso > 0 ? 1 : 0}});
  }
}

// Freight of load lists. Carrier 1 has one destination table per value type
// (fixed, per kg, per km, fixed with bonus, weight band) and a km-band table,
// each in its own calculation; company 1 prices in the automatic mode with the
// fixed-with-bonus table, company 4 (Bralmira) types the rate (manual mode,
// per kg) and withholds ICMS on interstate freight. Both close the freight at
// billing, so "F&echamento" of the modality-0 load lists 41 (company 1) and 42
// (company 4) opens the freight mode; the demo user may close freight.
// A CNPJ of twelve digits with its two check digits (module 11).
static std::string CnpjComDigitos(std::string cnpj) {
  // Each pass appends one digit and the second pass weighs the first one too. Weights run from
  // right to left, 2 to 9 and then again from 2. For 878721000100 the first sum is 136, the
  // remainder by 11 is 4 and the digit 7; with it the sum is 168, the remainder 3 and the digit 8.
  // The result is 87872100010078.
  for (int n = 0; n < 2; ++n) {
    int soma = 0, peso = 2;
    for (auto i = cnpj.rbegin(); i != cnpj.rend(); ++i) {
      soma += (*i - '0') * peso;
      peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // A remainder of 0 or 1 would give 11 or 10, which is no single digit, and is written as 0.
    cnpj += static_cast<char>('0' + (resto < 2 ? 0 : 11 - resto));
  }
  return cnpj;
}

// The clients of the freight and weighing load lists, each added once with its
// registry entity and a CNPJ the tax authority accepts (check digits right).
static void ClienteDoFrete(db::Connection& c, int codigo) {
  // The CNPJs are written out whole, with their check digits, and are not computed by
  // CnpjComDigitos: a change of one of the first twelve digits needs new last two.
  struct Cliente { int codigo; const char* nome; const char* fantasia; const char* cidade; const char* uf; const char* cnpj; };
  static const Cliente clientes[] = {
      {290, "Frigo Paulista Distribuidora Ltda", "Frigo Paulista", "Presidente Prudente", "SP", "29029029000188"},
      {291, "Mercado Interior Ltda", "Mercado Interior", "Dourados", "MS", "29129129100130"},
      {292, "Casa de Carnes Ponta Porã ME", "Carnes Ponta Porã", "Ponta Porã", "MS", "29229229200191"}};
  for (const Cliente& k : clientes) {
    // Picks the one client asked for. A code outside 290 to 292 matches no row and the function
    // ends without inserting or complaining, so a new client has to be added to the table first.
    if (k.codigo != codigo) continue;
    // One set of parameters serves the entity and the client insert, so that name, city and CNPJ
    // agree in both tables and the client's code is also the entity's key.
    const db::Params p = {{"c", k.codigo}, {"n", std::string(k.nome)}, {"f", std::string(k.fantasia)},
                              {"ci", std::string(k.cidade)}, {"uf", std::string(k.uf)}, {"d", std::string(k.cnpj)}};
    // The NOT EXISTS lets the function be called again for the same code: SeedFreteRomaneio adds
    // 292 and SeedPesagemDivergente asks for it once more, which then changes nothing. The e-mail
    // and client inserts below are guarded the same way.
    c.ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, CIDADE, UF, ATIVA) "
                  "SELECT :c, :n, 'J', :d, :ci, :uf, 1 FROM DUAL "
                  "WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :c)",
                  p);
    // Its invoice and financial e-mails, as every demo client has: the slips of its notes are e-mailed.
    for (const char* tipo : {"FA", "FI"})
      c.ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
                    "SELECT :i, :c, :t, :m FROM DUAL "
                    "WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE_EMAIL = :i)",
                    {{"i", k.codigo * 10 + (tipo[1] == 'A' ? 1 : 2)}, {"c", k.codigo}, {"t", std::string(tipo)},
                     {"m", std::string(tipo[1] == 'A' ? "nfe" : "financeiro") + std::to_string(k.codigo) +
                               "@cliente.com.br"}});
    // (The client is tied to its entity by the demo's last step, SeedEntidadesClientes: the
    // finance demo's e-mails of the clients with entities stay as they were.)
    c.ExecuteWith("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, "
                  "NOME_FANTAZIA, CIDADE, UF) SELECT :c, 'J', :d, :n, :f, :ci, :uf FROM DUAL "
                  "WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c)",
                  p);
  }
}

// Builds the freight price tables, ties them to carrier 1 and then adds two load lists that are
// priced by them. It leans on earlier steps: the sectors and company 4 of SeedDetalheRomaneio, and
// vehicle 1, carrier 1 and load lists 6 and 7 of SeedBilling. Run before them, its UPDATEs would
// match nothing.
void SeedFreteRomaneio(db::Connection& c, const std::string& user, double hoje) {
  // Sector 3 gets its 320 km through ELSE, as would any further sector. That distance is what
  // places the interior in the km bands below.
  c.Execute("UPDATE TALVO_VEN.SETOR_ENTREGA SET DISTANCIA_KM = CASE ID_SETOR_ENTREGA WHEN 1 THEN 18 WHEN 2 THEN 35"
            " ELSE 320 END");
  c.Execute("INSERT INTO TALVO_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO, CAPACIDADE_KG) SELECT 1, 'Carreta frigorífica',"
            " 27000 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_FRO.TIPO_FROTA WHERE CODIGO_TIPO = 1)");
  // Vehicle 1 becomes fleet type 1, the type the price rows are written for; the type is therefore
  // inserted first.
  c.Execute("UPDATE TALVO_FRO.EQUIPAMENTO SET CODIGO_TIPO = 1 WHERE CODIGO_EQUIPAMENTO = 1");
  c.ExecuteWith("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_FECHAMENTO_FRETE_VENDA = 1 WHERE USERNAME = UPPER(:u)",
                {{"u", user}});
  // Company 1 takes the automatic mode (1) and company 4 below the manual one (0), while both
  // close the freight at billing. The rate typed for company 4 is the 0.12 given to load list 42.
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1, FECHAMENTO_FRETE_FATURAMENTO = 1"
            " WHERE CODIGO_EMPRESA = 1");
  // The 12 % withheld ICMS concerns interstate freight, and client 290 in SP is the one client of
  // load list 42 outside the state.
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 0, FECHAMENTO_FRETE_FATURAMENTO = 1,"
            " RETENCAO_ICMS_FRETE = 1, RETENCAO_ICMS_FRETE_ALIQUOTA = 12, RETENCAO_ICMS_FRETE_CFOP = '5352'"
            " WHERE CODIGO_EMPRESA = 4");

  // id runs through the whole chain: the same number keys the destination table, its calculation,
  // its sector item and its fleet row, so table 4 is priced by calculation 4, item 4 and fleet row
  // 4. The band inserts after the loop rely on these numbers.
  struct Tabela {
    int id;
    const char* descricao;
    const char* tipo;  // null: km-band table
    double valor, pesoMaximo;
  };
  // Tables 1 to 5 differ in the value type and carry at most one price, in the unit of that type:
  // 4200 for a load, 0.28 per kilo, 6.5 per km. Table 5 has price 0 because its prices stand in
  // weight bands, and table 6 because they stand in km bands.
  const Tabela tabelas[] = {{1, "Interior MS - valor fechado", "F", 4200, 0},
                            {2, "Interior MS - por quilo", "P", 0.28, 0},
                            {3, "Interior MS - por km", "M", 6.5, 0},
                            {4, "Interior MS - fechado com bônus", "FB", 3800, 12000},
                            {5, "Interior MS - faixa de peso", "K", 0, 0},
                            {6, "Rodoviário - faixas de km", nullptr, 0, 0}};
  for (const Tabela& t : tabelas) {
    // A table without a value type is stored with calculation kind 1, the others with 0. The kind
    // goes with the price rows that follow: km bands for 1, sector items for 0.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PRECO_FRETE_DESTINO (ID_PRECO_FRETE_DESTINO, DESCRICAO, TIPO_CALCULO_FRETE)"
                  " VALUES (:i, :d, :k)",
                  {{"i", t.id}, {"d", std::string(t.descricao)}, {"k", t.tipo ? 0 : 1}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.CALCULO_FRETE (ID_CALCULO_FRETE, DESCRICAO, ID_PRECO_FRETE_DESTINO,"
                  " UTILIZA_DESPESAS_PEDAGIO, UTILIZA_DESPESAS_SEGURO, UTILIZA_DESPESAS_DESCARGA,"
                  " UTILIZA_DESPESAS_ADICIONAIS, PERMITE_ALTERAR_PEDAGIO, PERMITE_ALTERAR_SEGURO,"
                  " PERMITE_ALTERAR_DESCARGA, PERMITE_ALTERAR_DESP_ADICIO, VALOR_PEDAGIO, VALOR_SEGURO,"
                  " VALOR_DESPESAS_ADICIONAIS, VALOR_DESCARGA_TONELADA, VALOR_ENTREGA, QUANTIDADE_ENTREGA)"
                  " VALUES (:i, :d, :i, 1, 1, 1, 0, 1, 0, 1, 0, 185, 60, 0, 45, 35, 1)",
                  {{"i", t.id}, {"d", std::string(t.descricao)}});
    // Table 6 stops here: its prices hang on the table itself in PRECO_FRETE_DESTINO_KM, so it has
    // neither sector item nor fleet row.
    if (!t.tipo) continue;
    // All items price sector 3 only, hence load lists 6, 7, 41 and 42 are sent to that sector.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PRECO_FRETE_DESTINO_ITEM (ID_PRECO_FRETE_DESTINO_ITEM, ID_PRECO_FRETE_DESTINO,"
                  " ID_SETOR_ENTREGA, TIPO_VALOR) VALUES (:i, :i, 3, :t)",
                  {{"i", t.id}, {"t", std::string(t.tipo)}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.PRECO_FRETE_DESTINO_FROTA (ID_PRECO_FRETE_DESTINO_FROTA,"
                  " ID_PRECO_FRETE_DESTINO_ITEM, TIPO_FROTA, VALOR, PESO_MAXIMO) VALUES (:i, :i, 1, :v, :p)",
                  {{"i", t.id}, {"v", t.valor}, {"p", t.pesoMaximo}});
  }
  // Band 1 hangs on fleet row 3, the price per km, and band 2 on fleet row 4, the fixed price with
  // bonus. The 320 km of sector 3 lie within both, 0 to 1000 and 200 to 1000; the sectors of 18
  // and 35 km would miss the second.
  c.Execute("INSERT INTO TALVO_VEN.PRECO_FRETE_FAIXA_KM (ID_PRECO_FRETE_FAIXA_KM, ID_PRECO_FRETE_DESTINO_FROTA,"
            " FAIXA_KM_INICIAL, FAIXA_KM_FINAL, FATOR, TIPO, VALOR_BONUS_KM, VALOR_BONUS_KM_PESO) VALUES"
            " (1, 3, 0, 1000, 1.2, 'R', 0, 0), (2, 4, 200, 1000, 1, 'C', 2.5, 1.2)");
  // The second band starts at 10000.001 so that no weight belongs to both: 10000 costs 2900 and
  // 14700 costs 4100. A load over 27000, the capacity of the fleet type, has no band.
  c.Execute("INSERT INTO TALVO_VEN.PRECO_FRETE_FAIXA_KG (ID_PRECO_FRETE_FAIXA_KG, ID_PRECO_FRETE_DESTINO_ITEM,"
            " FAIXA_KG_INICIAL, FAIXA_KG_FINAL, VALOR) VALUES (1, 5, 0, 10000, 2900), (2, 5, 10000.001, 27000, 4100)");
  // ID_SETOR_ENTREGA is NULL, so the bands go by distance alone. The 320 km of sector 3 fall into
  // the second, 150.01 to 400, with 7.8 per km and a tariff of 3100.
  c.Execute("INSERT INTO TALVO_VEN.PRECO_FRETE_DESTINO_KM (ID_PRECO_FRETE_DESTINO_KM, ID_PRECO_FRETE_DESTINO,"
            " ID_SETOR_ENTREGA, TIPO_FROTA, DISTANCIA_INICIAL, DISTANCIA_FINAL, VALOR_KM, VALOR_TARIFA) VALUES"
            " (1, 6, NULL, 1, 0, 150, 9.5, 1400), (2, 6, NULL, 1, 150.01, 400, 7.8, 3100),"
            " (3, 6, NULL, 1, 400.01, 1200, 6.9, 6900)");
  // Chooses the calculation per company: company 1 uses 4 and company 4 uses 2, the price per
  // kilo. Both name calculation 6 for the transshipment. The ids are those of the table array, so
  // renumbering that array changes the prices here.
  c.Execute("INSERT INTO TALVO_VEN.TRANSPORTADORA_FRETE_VENDA (ID_TRANSPORTADORA_FRETE_VENDA, SEQUENCIAL_TRANSPORTADORA,"
            " CODIGO_EMPRESA, ID_CALCULO_FRETE, ID_CALCULO_TRANSBORDO) VALUES (1, 1, 1, 4, 6), (2, 1, 4, 2, 6)");

  // Clients of their own (the others' credit stays as it is): two in the
  // state and an interstate one for the withheld ICMS of company 4.
  for (int codigo : {290, 291, 292}) ClienteDoFrete(c, codigo);
  struct Carga { int seq, empresa; const char* observacao; };
  // Load list 42 is the only one of the two with a typed rate, 0.12 in VALOR_FRETE_TABELA; for
  // load list 41 the column stays NULL and the price comes from the carrier's calculation.
  for (const Carga& r : {Carga{41, 1, "Frete automático - Interior"}, Carga{42, 4, "Frete manual - Interior e SP"}})
    c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO,"
                  " OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, CODIGO_VEICULO, VEICULO_DESCRICAO,"
                  " PLACA_VEICULO, UF_PLACA, CODIGO_SETOR_ENTREGA, ID_SETOR_ENTREGA, DESCRICAO_SETOR_ENTREGA, FRETE,"
                  " VALOR_FRETE_TABELA, USUARIO_INCLUSAO, DATA_INCLUSAO)"
                  " VALUES (:s, :e, :d, :h, 'A', :o, 1, 0, 1, 'Volvo FH 540 frigorífico', 'QAZ2E45', 'MS', 30, 3,"
                  " 'Interior do estado', 'E', :t, UPPER(:u), :d)",
                  {{"s", r.seq}, {"e", r.empresa}, {"d", NaHora(c, hoje, 6.5)}, {"h", hoje}, {"o", std::string(r.observacao)},
                   {"t", r.empresa == 4 ? db::Value(0.12) : db::Value()}, {"u", user}});
  // Each order has one item and pedido is the key of both. peso is the net weight, used for every
  // quantity column, and bruto the gross weight kept beside it. cobra tells whether the client is
  // charged freight, freteCliente how much.
  struct Item { int pedido, romaneio, empresa, cliente, produto; double peso, bruto, preco, freteCliente; int cobra; };
  // Load list 41 weighs 8800 + 5900 = 14700 net, above the 12000 set as the maximum weight in
  // table 4. Load list 42 has one client outside the state, 290, and one inside, 291.
  const Item itens[] = {{2401, 41, 1, 291, 1001, 8800, 9000, 21.90, 0, 0},
                        {2402, 41, 1, 292, 1002, 5900, 6000, 27.50, 0, 1},
                        {2411, 42, 4, 290, 2001, 7900, 8000, 89.90, 0.10, 1},
                        {2412, 42, 4, 291, 3001, 4950, 5000, 12.00, 0, 0}};
  // The master load list 6 and its child 7 go to the interior too (the carrier's table prices
  // that sector): the clerk closes their freight on the billing screen before billing them.
  c.Execute("UPDATE TALVO_VEN.ROMANEIO SET CODIGO_SETOR_ENTREGA = 30, ID_SETOR_ENTREGA = 3,"
            " DESCRICAO_SETOR_ENTREGA = 'Interior do estado', FRETE = 'E' WHERE SEQUENCIAL_ROMANEIO IN (6, 7)");
  // Runs on over both load lists: 2401 and 2402 get 1 and 2, 2411 and 2412 get 3 and 4. Within
  // each load list the orders still sort as listed.
  int ordem = 1;
  for (const Item& i : itens) {
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
                  " DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO,"
                  " SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, CODIGO_MODALIDADE_FRETE, COBRAR_FRETE_VENDA,"
                  " VALOR_FRETE, RATEIO_FRETE) VALUES (:p, :e, :p, :c, :d, :d + 1, 'A', 1, :r, :o, 1, 1, 0, :cb, :vf, 1)",
                  {{"p", i.pedido}, {"e", i.empresa}, {"c", i.cliente}, {"d", hoje - 1}, {"r", i.romaneio},
                   {"o", ordem++}, {"cb", i.cobra}, {"vf", i.freteCliente}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                  " QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO,"
                  " QUANTIDADE_PESO_BRUTO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO)"
                  " VALUES (:p, :p, :pr, :q, :q, :q, :q, :q, :b, :v, 'P', 'B', 1)",
                  {{"p", i.pedido}, {"pr", i.produto}, {"q", i.peso}, {"b", i.bruto}, {"v", i.preco}});
  }
}

}  // namespace

// The billing run: company 1 bills the ready load list 2 and the master load
// list 6 with its child 7 on today's open date, and makes the bank slips of
// their titles in the run (INCLUIR_LINHA_DIGITAVEL_DANFE 1): the notes then
// carry the slips' digitable lines on their DANFE. Load list 2 goes to a
// client in the state, one in Mato Grosso and one abroad. Their orders pay
// 30/60 days and the products carry 12 % ICMS.
// The authorised invoices keep their XML.
void SeedFaturamentoRomaneios(db::Connection& c) {
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET INCLUIR_LINHA_DIGITAVEL_DANFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 1 "
            "WHERE CODIGO_EMPRESA = 1");
  const double hoje = Hoje(c);
  // Joins the two orders SeedBilling put on load list 2, so that load list has three. The value
  // 13140 is the 600 of the item below at 21.90; the two have to be changed together.
  c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                "DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, CODIGO_MODALIDADE_FRETE, VALOR_TOTAL) "
                "VALUES (2119, 1, 2119, 29, :d, :d + 1, 'A', 1, 2, 3, 1, 2, 0, 13140)",
                {{"d", hoje - 2}});
  c.Execute("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
            "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, "
            "VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO) VALUES (2119, 2119, 1001, 600, 600, 600, 600, 600, 21.90, "
            "13140, 1)");
  // Condition 901 is also written by number into orders and invoices of the steps after this one,
  // which therefore cannot run before it.
  c.Execute("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
            "VALUES (901, '3060F', '30/60 dias (faturamento)')");
  // parcela times 30 gives the two due days, 30 and 60, the terms the titles inserted by hand in
  // SeedNotasFaturadas follow as well.
  for (int parcela : {1, 2})
    c.ExecuteWith("INSERT INTO TALVO_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) "
                  "VALUES (901, :p, :d)",
                  {{"p", parcela}, {"d", parcela * 30}});
  // Reaches the orders of company 1 that exist at this moment, order 2119 included, and leaves a
  // condition already set alone. Orders added by later steps are not reached and state a condition
  // themselves where they need one.
  c.Execute("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 901 "
            "WHERE CODIGO_EMPRESA = 1 AND SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL");
  c.Execute("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, CODIGO_SITUACAO_TRIBUTARIA, "
            "CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS, PERCENTUAL_REDUCAO_BASE) VALUES (901, 901, '000', '5101', 12, 0)");
  // Only products without a group change. SeedDistribuicaoMarchant adds products 8701 to 8703
  // later and sets group 901 on them itself.
  c.Execute("UPDATE TALVO_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 901 WHERE SEQUENCIAL_GRUPO_ICMS IS NULL");

  // The authorised invoices as the tax authority returned them.
  struct Autorizada {
    db::Value id, chave, numero, data, valor;
  };
  // The rows are gathered first and the statement ends with its block, so no read is open on
  // NOTA_FISCAL while the loop below updates that table.
  std::vector<Autorizada> autorizadas;
  {
    // The date comes as YYYY-MM-DD because it is pasted into the XML in front of the time. The
    // join takes the value from the outgoing invoice, so a document without one is left out.
    // Document 9302 of SeedArmazemRemessa is inserted later and gets no XML here.
    auto st = c.Prepare("SELECT NF.ID_NOTA_FISCAL, NF.CHAVE_ACESSO, NF.NUMERO_DOCUMENTO, "
                        "TO_CHAR(NF.DATA_EMISSAO, 'YYYY-MM-DD'), NS.VALOR_TOTAL "
                        "FROM TALVO_NFE.NOTA_FISCAL NF JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL "
                        "WHERE NF.SITUACAO = 'A' ORDER BY NF.ID_NOTA_FISCAL");
    while (st.Step()) autorizadas.push_back({st.Column(0), st.Column(1), st.Column(2), st.Column(3), st.Column(4)});
  }
  for (const auto& a : autorizadas) {
    const std::string chave = a.chave.AsString();
    char valor[32];
    // The XML amount has two decimals, so a value of 32850 has to appear as 32850.00.
    std::snprintf(valor, sizeof valor, "%.2f", a.valor.AsFloat());
    // The issuer's CNPJ is cut out of the access key instead of being read again: two digits of
    // the state and four of year and month come first, so it is the fourteen characters from
    // position 6. Issuer and key thus cannot disagree.
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
        "<NFe><infNFe Id=\"NFe" + chave + "\" versao=\"4.00\"><ide><cUF>50</cUF><mod>55</mod><serie>1</serie><nNF>" +
        a.numero.AsString() + "</nNF><dhEmi>" + a.data.AsString() + "T08:00:00-04:00</dhEmi><tpNF>1</tpNF><tpAmb>2</tpAmb>"
        "</ide><emit><CNPJ>" + chave.substr(6, 14) + "</CNPJ><xNome>Frigorifico Serra Azul Ltda</xNome><UF>MS</UF></emit>"
        "<total><ICMSTot><vNF>" + valor + "</vNF></ICMSTot></total></infNFe></NFe>"
        "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>" + chave + "</chNFe><dhRecbto>" + a.data.AsString() +
        "T08:05:00-04:00</dhRecbto><nProt>150" + a.numero.AsString() + "000001</nProt><cStat>100</cStat>"
        "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
    // PROTOCOLO is built by the same rule as nProt in the XML, 150 + number + 000001, so invoice
    // 7003 has 1507003000001 in both places. A change of one has to be made in the other.
    c.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET XML_NFE = :x, PROTOCOLO = :p WHERE ID_NOTA_FISCAL = :i",
                  {{"x", xml}, {"p", "150" + a.numero.AsString() + "000001"}, {"i", a.id}});
  }
}

// The issued invoices of a billed load list: load list 61 of company 1,
// billed three days ago, with one invoice per situation (generated, printed,
// cancelled, denied) and the titles of each order (second and third clients:
// the first one's credit is the load-list detail's example); the pre-printed forms are
// numbered (controla_formulario), the invoice layout is configured (the
// Vessaro form), the demo user may change and cancel invoices, and category
// 902 issues documents without fiscal validity. Two more generated invoices
// go to a client of the free-trade zone with a valid SUFRAMA registration
// (category 903 checks it) and to a foreign client.
void SeedNotasFaturadas(db::Connection& c, const std::string& user, double hoje, const std::vector<int>& clientes) {
  // No WHERE: the configuration table is changed for the whole installation, not for company 1
  // alone.
  c.Execute("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 1, FATURAMENTO_MANUAL = 1, "
            "IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_vessaro'");
  c.ExecuteWith("UPDATE TALVO_RH.FUNCIONARIO SET ALTERAR_NOTA_SAIDA = 1, CANCELAR_PEDIDO = 1 WHERE USERNAME = UPPER(:u)",
                {{"u", user}});
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 0, TRAVAR_FAT_VALOR_DIVERGENTE = 0 "
            "WHERE CODIGO_EMPRESA = 1");
  c.Execute("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET SERIE = '1', ESPECIE = 'NF', OPERACAO = 'V' "
            "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
  c.Execute("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, SERIE, ESPECIE, "
            "OPERACAO, GERA_DOC_SEM_VALIDADE_FISCAL, CONSULTA_SIT_CLIENTE_SEFAZ) "
            "VALUES (902, 'Venda sem validade fiscal', 1, '1', 'DS', 'V', 1, 0)");
  // The flag VALIDA_SUFRAMA set here is answered by client 9065 below, whose registration is valid
  // for a year from today.
  c.Execute("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, SERIE, ESPECIE, "
            "OPERACAO, VALIDA_SUFRAMA, CONSULTA_SIT_CLIENTE_SEFAZ) "
            "VALUES (903, 'Venda Zona Franca', 1, '1', 'NF', 'V', 1, 0)");
  c.ExecuteWith("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL, RAZAO_SOCIAL, "
                "NOME_FANTAZIA, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF, SUFRAMA, DATA_VALIDADE_SUFRAMA) "
                "VALUES (9065, 'J', '04567890000179', '053123456', 'Supermercado Rio Negro Ltda', 'Rio Negro', "
                "'Av. Djalma Batista', '1200', 'Chapada', '69050010', 'MANAUS', 'AM', '200345678', :v)",
                {{"v", hoje + 365}});
  // Client 9066 is of person type 'E' and state 'EX' and has no CGC. SeedNotasOstreliaFenzolas
  // uses it again for the export contract and invoice 2672, so it has to be in place before that
  // step.
  c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, TIPO_PESSOA, RAZAO_SOCIAL, NOME_FANTAZIA, ENDERECO, "
            "CIDADE, UF) VALUES (9066, 'E', 'Frigorifico del Chaco S.A.', 'Del Chaco', 'Av. Mariscal Lopez 3400', "
            "'ASUNCION', 'EX')");
  // The counter of company 1 stands at 4212, the last number in the table below that is not in
  // situation 'G'; 4213 to 4215 are generated only. ContadoresNotaAcimaDasNotas applies the same
  // reading and leaves the row as it is for these invoices.
  c.Execute("INSERT INTO TALVO_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (1, 4212)");
  // Days are numbers, so 9.0 / 24 adds nine hours: the load list is of 09:00 three days ago.
  // Situation 'F' goes with the 'F' of its orders below, a billed load.
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
                "OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, CODIGO_VEICULO, VEICULO_DESCRICAO, "
                "PLACA_VEICULO, UF_PLACA, NUMERO_LACRE, MOTORISTA_NOME, USUARIO_INCLUSAO, DATA_INCLUSAO) "
                "VALUES (61, 1, :d, :d, 'F', 'Faturado: notas a imprimir', 1, 0, 1, 'Volvo FH 540 frigorífico', "
                "'QAZ2E45', 'MS', '000561', 'JOSÉ CARLOS PEREIRA', UPPER(:u), :d)",
                {{"d", hoje - 3 + 9.0 / 24}, {"u", user}});
  // cliente and categoria have defaults, so a row may end after especieCobranca: the first four
  // rows do, the fifth sets both and the sixth only the client.
  struct NotaFaturada {
    int nota, pedido, numero;
    const char* situacao;
    int produto;
    double quantidade, preco;
    int especieCobranca;
    int cliente = 0;     // 0: the demo's second and third clients in turn
    int categoria = 1;
  };
  // Situations I, C and R occur once each and G three times. Numbers run without a gap from 4210,
  // and the order number is the invoice key plus 100, as in 2061 and 2161.
  const NotaFaturada notas[] = {{2061, 2161, 4210, "I", 1001, 1250, 21.90, 2},
                                {2062, 2162, 4211, "C", 1002, 500, 27.50, 1},
                                {2063, 2163, 4212, "R", 1003, 820, 18.40, 1},
                                {2064, 2164, 4213, "G", 2001, 45, 89.90, 2},
                                {2065, 2165, 4214, "G", 1001, 300, 21.90, 2, 9065, 903},
                                {2066, 2166, 4215, "G", 1002, 200, 27.50, 2, 9066}};
  int ordem = 0;
  for (const NotaFaturada& n : notas) {
    // Rounded to cents once and then used for the order, the item, the invoice, the invoice's item
    // and the titles, so that all of them agree. Invoice 4210: 1250 x 21.90 = 27375.00.
    const double total = std::round(n.quantidade * n.preco * 100) / 100;
    // Index 1 + ordem % 2 alternates between the second and third client: rows 0 and 2 take
    // clientes[1], rows 1 and 3 take clientes[2]. The outer modulo keeps the index inside a
    // shorter list.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                  "CODIGO_MODALIDADE_FRETE, VALOR_TOTAL) "
                  "VALUES (:s, 1, :s, :c, :d, :d + 1, 'F', 1, 61, :o, :cat, :esp, 901, 0, :v)",
                  {{"s", n.pedido},
                   {"c", n.cliente ? n.cliente : clientes[(1 + static_cast<size_t>(ordem) % 2) % clientes.size()]},
                   {"o", ordem + 1}, {"d", hoje - 5}, {"esp", n.especieCobranca}, {"v", total}, {"cat", n.categoria}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                  "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, "
                  "VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO) VALUES (:s, :s, :p, :q, :q, :q, :q, :q, :v, :t, 1)",
                  {{"s", n.pedido}, {"p", n.produto}, {"q", n.quantidade}, {"v", n.preco}, {"t", total}});
    // The invoice is selected from the order, so client and order agree and the order has to be
    // inserted first. Packages are the quantity over 25 rounded up: 1250 gives 50 and 820 gives
    // 33. ICMS is 12 % of the total, 3285.00 for 27375.00, and the gross weight is 2 % above the
    // net.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                  "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_TRANSPORTADORA, "
                  "CODIGO_NATUREZA_OPERACAO, TIPO_FRETE, SITUACAO, ORIGEM, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, "
                  "PESO_BRUTO, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, BASE_CALCULO_ICMS, VALOR_ICMS, USUARIO_CRIACAO, "
                  "DATA_CRIACAO) "
                  "SELECT :s, 1, :n, '1', 'NF', :d, :d, P.CODIGO_CLIENTE, 61, P.SEQUENCIAL_PEDIDO, :cat, 901, 1, '5101', "
                  "'C', :sit, 'A', :v, :v, :q, :q * 1.02, :vol, 'CX', :v, ROUND(:v * 0.12, 2), UPPER(:u), :d "
                  "FROM TALVO_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :p",
                  {{"s", n.nota}, {"n", n.numero}, {"d", hoje - 3}, {"sit", n.situacao}, {"v", total},
                   {"q", n.quantidade}, {"vol", std::ceil(n.quantidade / 25)}, {"u", user}, {"p", n.pedido},
                   {"cat", n.categoria}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                  "SEQUENCIAL_PRODUTO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, "
                  "TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, TOTAL_ITEM, BASE_CALCULO_ICMS, "
                  "ALIQUOTA_ICMS, VALOR_ICMS) VALUES (:s, :s, :p, :i, '5101', '000', 'P', :q, :q, :pr, 0, :v, :v, 12, "
                  "ROUND(:v * 0.12, 2))",
                  {{"s", n.nota}, {"p", n.produto}, {"i", n.pedido}, {"q", n.quantidade}, {"pr", n.preco},
                   {"v", total}});
    // Two instalments per order, numbered after the invoice.
    for (int parcela : {1, 2}) {
      // The first half is rounded and the second is what is left, so the two add up to the total
      // even when it has an odd number of cents.
      const double valor = parcela == 1 ? std::round(total / 2 * 100) / 100 : total - std::round(total / 2 * 100) / 100;
      // Titles are numbered invoice, dash, instalment, as in 4210-1, and fall due 30 and 60 days
      // after the issue date, like condition 901. The key comes from the sequence and the client
      // from the invoice row.
      c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                    "CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO, ID_ESPECIE_COBRANCA, CODIGO_BANCO, "
                    "SEQUENCIAL_CONTA_CORRENTE, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, "
                    "TITULO_ADIANTAMENTO, ORIGEM, MANUAL, USUARIO_CRIACAO, DATA_CRIACAO) "
                    "SELECT TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, 1, :num, N.CODIGO_CLIENTE, N.SEQUENCIAL_NOTA_SAIDA, 61, "
                    ":esp, 237, 2, :d, :d + :dias, :d + :dias, :v, 0, 'F', 0, UPPER(:u), :d "
                    "FROM TALVO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :nota",
                    {{"num", std::to_string(n.numero) + "-" + std::to_string(parcela)}, {"esp", n.especieCobranca},
                     {"d", hoje - 3}, {"dias", parcela * 30}, {"v", valor}, {"u", user}, {"nota", n.nota}});
      // CURRVAL is the key the title just took from the sequence in this session. The statement
      // has to follow the title's insert with no other NEXTVAL of that sequence between them, or
      // it would link the wrong title.
      c.ExecuteWith("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
                    "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) SELECT "
                    "TALVO_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, TALVO_FIN.SQ_TITULO_RECEBER.CURRVAL, :p, :nota "
                    "FROM DUAL",
                    {{"p", n.pedido}, {"nota", n.nota}});
    }
    ++ordem;
  }
}

// Company 2 prints its slips on laser printers: its billed load list 62 has one
// invoice printed on its form (no electronic document to wait for) with two
// open Banco do Brasil titles, whose slips the demo's slip run stores and
// "&Boleto" → "Impressão a Laser" prints again under the same bank numbers.
static void SeedBoletosLaser(db::Connection& c, const std::string& user, double hoje, int cliente) {
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
                "OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, USUARIO_INCLUSAO, DATA_INCLUSAO) "
                "VALUES (62, 2, :d, :d, 'F', 'Faturado: boletos a laser', 1, 0, UPPER(:u), :d)",
                {{"d", NaHora(c, hoje, 9.0)}, {"u", user}});  // today's: the billing screen opens on "Hoje"
  // Order, item, invoice and both titles share this value; the titles halve it to 3285.00 each.
  // The quantity 300 is written into the SQL text, so another value needs those literals changed
  // too.
  const double total = 6570.00;  // 300 kg at 21,90
  c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                "DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                "CODIGO_MODALIDADE_FRETE, VALOR_TOTAL) VALUES (2622, 2, 2622, :c, :d, :d + 1, 'F', 1, 62, 1, 1, 1, 901, "
                "0, :v)",
                {{"c", cliente}, {"d", hoje - 4}, {"v", total}});
  c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, "
                "VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO) VALUES (2622, 2622, 1001, 300, 300, 300, 300, 300, "
                "21.90, :v, 1)",
                {{"v", total}});
  // Document kind 'NF' without ID_NOTA_FISCAL: the invoice has no electronic document. Its figures
  // follow the shares used for load list 61, 306 gross for 300 net and one package per 25.
  // Condition 901 has to exist already from SeedFaturamentoRomaneios.
  c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_TRANSPORTADORA, "
                "CODIGO_NATUREZA_OPERACAO, TIPO_FRETE, SITUACAO, ORIGEM, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, "
                "PESO_BRUTO, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, BASE_CALCULO_ICMS, VALOR_ICMS, USUARIO_CRIACAO, "
                "DATA_CRIACAO) VALUES (2621, 2, 7051, '1', 'NF', :d, :d, :c, 62, 2622, 1, 901, 1, '5101', 'C', 'I', "
                "'A', :v, :v, 300, 306, 12, 'CX', :v, ROUND(:v * 0.12, 2), UPPER(:u), :d)",
                {{"d", hoje - 2}, {"c", cliente}, {"v", total}, {"u", user}});
  c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                "SEQUENCIAL_PRODUTO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, "
                "TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, TOTAL_ITEM, BASE_CALCULO_ICMS, "
                "ALIQUOTA_ICMS, VALOR_ICMS) VALUES (2621, 2621, 1001, 2622, '5101', '000', 'P', 300, 300, 21.90, 0, :v, "
                ":v, 12, ROUND(:v * 0.12, 2))",
                {{"v", total}});
  for (int parcela : {1, 2}) {
    // Due 28 and 56 days after issue. The daily interest is 0.033 % of the half, 3285 x 0.00033
    // rounded to 1.08. Here CODIGO_EMPRESA_LOCAL is filled as well, and bank and account are 1,
    // unlike the titles of load list 61 with 237 and 2.
    c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                  "NUMERO_TITULO, CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO, ID_ESPECIE_COBRANCA, "
                  "CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, "
                  "VALOR, MULTA, MORA_DIARIA, SITUACAO_APROVACAO, TITULO_ADIANTAMENTO, ORIGEM, MANUAL, USUARIO_CRIACAO, "
                  "DATA_CRIACAO) VALUES (TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, 2, 2, :num, :c, 2621, 62, 1, 1, 1, :d, "
                  ":d + :dias, :d + :dias, :v, 2, ROUND(:v * 0.00033, 2), 'A', 0, 'F', 0, UPPER(:u), :d)",
                  {{"num", "7051-" + std::to_string(parcela)}, {"c", cliente}, {"d", hoje - 2}, {"dias", 28 * parcela},
                   {"v", total / 2}, {"u", user}});
    // Literals 2622 and 2621 tie the title to the order and invoice above; CURRVAL is the title
    // inserted one statement earlier, a new one in each turn.
    c.Execute("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
              "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) SELECT "
              "TALVO_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, TALVO_FIN.SQ_TITULO_RECEBER.CURRVAL, 2622, 2621 "
              "FROM DUAL");
  }
}

// A weighing that does not match what was shipped: load lists 51 and 52 of
// company 1 went on one truck (weighing 951) whose net weight is 350 kg above
// the 1.020 kg of gross weight shipped, beyond the tolerance of 150 kg, so
// billing either asks for the supervisor's release. Their carrier's freight was
// closed when the truck was loaded, as load list 2's. The supervisor (when the
// build is given its password) may release it and answers to the expedition
// manager, who gets the notice at a personal address. The authorised
// invoices keep their document text where the XML and DANFE exports read it.
static void SeedPesagemDivergente(db::Connection& c, const std::string& user, double hoje) {
  // The tolerance is 150 both ways. The weighing below exceeds it by 200: 350 of difference
  // against 150.
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET PESO_MAXIMO_BALANCAO = 150, PESO_MINIMO_BALANCAO = 150 "
            "WHERE CODIGO_EMPRESA = 1");
  // Gross 10570 less tare 9200 gives the net 1370. The two load lists shipped 620 + 400 = 1020
  // gross, which leaves the 350 written into DIFERENCA_PESO of both. Changing any of these figures
  // means recomputing the difference by hand.
  c.ExecuteWith("INSERT INTO TALVO_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, PLACA, UF_PLACA, "
                "DATA_CRIACAO, DATA_TARA, TARA, DATA_PESO_BRUTO, PESO_BRUTO, PESO_LIQUIDO, OBSERVACAO) "
                "VALUES (951, 1, 1, 'RTA1B22', 'MS', :d, :t, 9200, :b, 10570, 1370, 'Câmara 4 - balanção')",
                {{"d", hoje}, DataParam("t", NaHora(c, hoje, 7.2)), DataParam("b", NaHora(c, hoje, 8.4))});
  struct Carga { int romaneio, pedido, produto; double quantidade, bruto, preco; const char* observacao; };
  // Each load list alone is far from 1370; only the two together compare with the one weighing,
  // which is why both carry ID_PESAGEM 951.
  const Carga cargas[] = {{51, 2151, 1001, 600, 620, 21.90, "Pesagem com divergência (1/2)"},
                          {52, 2152, 1002, 380, 400, 27.50, "Pesagem com divergência (2/2)"}};
  // A client of its own, so the other clients' credit stays as the other demos expect.
  const int cliente = 292;
  // SeedFreteRomaneio has added 292 already when SeedBilling runs the steps, and the guarded
  // inserts then do nothing; the call keeps this step from depending on that one.
  ClienteDoFrete(c, cliente);
  for (const Carga& k : cargas) {
    // The seal takes the last digit of the load list, 000491 and 000492. The freight closing has
    // the same time as the load list itself, and no DATA_SAIDA is given.
    c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, OBSERVACOES, "
                  "SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, CODIGO_VEICULO, VEICULO_DESCRICAO, PLACA_VEICULO, "
                  "UF_PLACA, NUMERO_LACRE, MOTORISTA_NOME, VALOR_FRETE, ID_PESAGEM, DIFERENCA_PESO, USUARIO_INCLUSAO, "
                  "DATA_INCLUSAO, DATA_FECHAMENTO_FRETE, USUARIO_FECHAMENTO_FRETE) VALUES (:s, 1, :d, 'A', :o, 1, 0, 1, "
                  "'Volvo FH 540 frigorífico', 'RTA1B22', 'MS', :l, 'JOSÉ CARLOS PEREIRA', 0.08, 951, 350, UPPER(:u), :d, "
                  ":d, UPPER(:u))",
                  {{"s", k.romaneio}, {"d", NaHora(c, hoje, 9.0)}, {"o", std::string(k.observacao)},
                   {"l", "00049" + std::to_string(k.romaneio % 10)}, {"u", user}});
    const double total = std::round(k.quantidade * k.preco * 100) / 100;
    // The payment condition is the lowest one found among company 1's orders, which
    // SeedFaturamentoRomaneios has filled. With no such order MIN returns NULL and the order has
    // no condition.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, CODIGO_MODALIDADE_FRETE, VALOR_TOTAL, "
                  "SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (:s, 1, :s, :c, :d, :d + 1, 'A', 1, :r, 1, 1, 1, 0, :v, "
                  "(SELECT MIN(SEQUENCIAL_CONDICAO_PAGAMENTO) FROM TALVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1))",
                  {{"s", k.pedido}, {"c", cliente}, {"d", hoje - 1}, {"r", k.romaneio}, {"v", total}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                  "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, "
                  "QUANTIDADE_PESO_BRUTO, VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO) "
                  "VALUES (:s, :s, :p, :q, :q, :q, :q, :q, :b, :v, :t, 1)",
                  {{"s", k.pedido}, {"p", k.produto}, {"q", k.quantidade}, {"b", k.bruto}, {"v", k.preco},
                   {"t", total}});
  }

  // The release right and who hears of a release.
  c.Execute("UPDATE TALVO_RH.FUNCIONARIO SET LIBERA_CARREGAMENTO_DIVERGENTE = 1, CODIGO_FUNCIONARIO = 41 "
            "WHERE USERNAME = 'SUPERVISOR'");
  // Entity, employee, subordination and e-mail form a chain: the address is kept on entity 9841,
  // reached from employee code 42, which stands above code 41, the code just given to the
  // supervisor.
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ATIVA) "
            "VALUES (9841, 'Márcia Albuquerque Lopes', '39053344705', 1)");
  c.Execute("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, CODIGO_FUNCIONARIO, ID_ENTIDADE, TIPO) "
            "VALUES (9841, 'MÁRCIA ALBUQUERQUE LOPES', 42, 9841, 'PR')");
  c.Execute("INSERT INTO TALVO_RH.FUNCIONARIO_SUBORDINADO (CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO) VALUES (42, 41)");
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
            "VALUES (9841, 9841, 'PE', 'gerencia.expedicao@serraazul.com.br')");

  // Has to come after SeedFaturamentoRomaneios has written XML_NFE, or there would be nothing to
  // copy. Documents that already have the file text keep it.
  c.Execute("UPDATE TALVO_NFE.NOTA_FISCAL SET ARQUIVO_NFE = XML_NFE WHERE ARQUIVO_NFE IS NULL AND XML_NFE IS NOT NULL");
}

// An export warehouse with its return-file layout: load list 9301 shipped
// from it, with the keeper's return note 93001 (number 4321) that the sample
// file database/demo/armazem/retorno-9301.txt matches; and an export-by-lot
// order category with an authorised formation-lot remittance NF-e (9302) that
// load list 9302's orders draw on.
void SeedArmazemRemessa(db::Connection& c, double hoje) {
  // Gives products a material code equal to their own key. The return note's items below refer to
  // materials 1001 and 1002, which meet the products through this code. Products added by later
  // steps are not reached.
  c.Execute("UPDATE TALVO_VEN.PRODUTO SET CODIGO_MATERIAL = SEQUENCIAL_PRODUTO WHERE CODIGO_MATERIAL IS NULL");
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ATIVA) "
            "VALUES (9390, 'Porto Seco Armazéns Gerais Ltda', '45987321000160', 1)");
  // Supplier 9390 is the issuer of the return notes below, and its entity is also the warehouse's;
  // the three therefore share the number 9390.
  c.Execute("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, "
            "NOME_FANTASIA) VALUES (9390, 9390, 'J', '45987321000160', 'Porto Seco Armazéns Gerais Ltda', 'Porto Seco')");
  // The export orders' buyer, a trading company of its own (its orders weigh on no other client's credit).
  const int cliente = 9391;
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ATIVA) "
            "VALUES (9391, 'Trading Exportadora Paranaguá Ltda', '61555444000188', 1)");
  c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, NOME_FANTAZIA,"
            " CIDADE, UF) VALUES (9391, 9391, 'J', '61555444000188', 'Trading Exportadora Paranaguá Ltda',"
            " 'Trading Paranaguá', 'Paranaguá', 'PR')");
  c.Execute("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) SELECT 9391, 'Paranaguá', 'PR',"
            " 4118204 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.CIDADE WHERE ID_CIDADE = 9391)");
  // Its invoice and financial e-mails, as every demo client has.
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES "
            "(9391, 9391, 'FA', 'nfe@tradingparanagua.com.br'), (9392, 9391, 'FI', 'financeiro@tradingparanagua.com.br')");
  // Layout, record and fields hang together by key 9390, and the warehouse below names the layout,
  // so a return file can be matched to its fields through the warehouse of the load list.
  c.Execute("INSERT INTO TALVO_VEN.LAYOUT_IMP (ID_LAYOUT_IMP, DESCRICAO) VALUES (9390, 'Retorno recepção física')");
  c.Execute("INSERT INTO TALVO_VEN.LAYOUT_IMP_REGISTRO (ID_LAYOUT_IMP_REGISTRO, ID_LAYOUT_IMP, DESCRICAO) "
            "VALUES (9390, 9390, 'Caixa recebida')");
  struct Campo { int id; const char* nome; int inicio, tamanho; };
  // The fields follow one another without a gap: each start is the previous start plus its length,
  // 1 + 6 = 7, 7 + 5 = 12, up to CARGA at 47 with 10, so a record is 56 characters long. Positions
  // count from 1. Lengthening a field moves all that follow, and the sample file with them.
  const Campo campos[] = {{1, "SEQUENCIAL_PEDIDO", 1, 6}, {2, "CODIGO_PRODUTO", 7, 5}, {3, "QUANTIDADE", 12, 3},
                          {4, "PESO", 15, 9},             {5, "CODIGO_BARRA", 24, 20}, {6, "UNIDADE", 44, 3},
                          {7, "CARGA", 47, 10}};
  for (const auto& k : campos)
    c.ExecuteWith("INSERT INTO TALVO_VEN.LAYOUT_IMP_CAMPO (ID_LAYOUT_IMP_CAMPO, ID_LAYOUT_IMP_REGISTRO, NOME, "
                  "POSICAO_INICIAL, TAMANHO) VALUES (:i, 9390, :n, :p, :t)",
                  {{"i", 9390 + k.id}, {"n", std::string(k.nome)}, {"p", k.inicio}, {"t", k.tamanho}});
  c.Execute("INSERT INTO TALVO_VEN.ARMAZEM_EXPORTACAO (ID_ARMAZEM_EXPORTACAO, NOME, ID_ENTIDADE, "
            "ID_LAYOUT_INTEGRACAO_RET_FAT) VALUES (9390, 'Porto Seco - Paranaguá', 9390, 9390)");
  // Two return notes of the same supplier: 93001 is tied to load list 9301 and has items, while
  // 93002 is tied to no load list and has none.
  c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
                "DATA_EMISSAO, CODIGO_FORNECEDOR) VALUES (93001, 1, 4321, '1', :d, 9390), (93002, 1, 4388, '1', :d, 9390)",
                {{"d", hoje - 1}});
  c.Execute("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
            "QUANTIDADE) VALUES (93001, 93001, 1001, 180.6), (93002, 93001, 1002, 96.4)");

  // Category 9302 marks its orders as export by lot. Only the orders of load list 9302 take it;
  // order 930101 of the warehouse load list keeps category 1.
  c.Execute("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
            "VENDA_EXPORTACAO_LOTE) VALUES (9302, 'Exportação por formação de lote', 1, 1)");
  // Local type; inside this function it hides the Romaneio at the top of the file. A null local
  // and the zeros for armazem and nota are turned into NULL by the insert.
  struct Romaneio { int seq; const char* local; int armazem; int nota; };
  const Romaneio romaneios[] = {{9301, "A", 9390, 93001}, {9302, nullptr, 0, 0}};
  // Load list 9302 leaves the expedition place, warehouse and return note empty, as its orders
  // draw on the remittance note instead. Both are marked as export with EXPORTACAO 1.
  for (const auto& r : romaneios)
    c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
                  "CODIGO_MODALIDADE_FRETE, LOCAL_EXPEDICAO, ID_ARMAZEM_EXPORTACAO, SEQUENCIAL_NOTA_ENTRADA, "
                  "OBSERVACOES, EXPORTACAO, SEQUENCIAL_TRANSPORTADORA) VALUES (:s, 1, :d, :d, 'A', 0, :l, :a, :n, :o, 1, 1)",
                  {{"s", r.seq}, {"d", NaHora(c, hoje, 7.2)},
                   {"l", r.local ? db::Value(std::string(r.local)) : db::Value()},
                   {"a", r.armazem ? db::Value(r.armazem) : db::Value()},
                   {"n", r.nota ? db::Value(r.nota) : db::Value()},
                   {"o", std::string(r.seq == 9301 ? "Expedição pelo armazém Porto Seco" : "Exportação por lote")}});
  struct Item { int pedido, item, romaneio, categoria, produto; double quantidade, preco; };
  // Orders 930201 and 930202 ask for 600 and 400, together 1000 of the 1500 in note 9302. 930202
  // has its 400 recorded against the note at the end of this function, which leaves 1100 for the
  // other.
  const Item itens[] = {{930101, 930101, 9301, 1, 1001, 200, 21.90},
                        {930101, 930102, 9301, 1, 1002, 100, 27.50},
                        {930201, 930201, 9302, 9302, 1001, 600, 21.90},
                        {930202, 930202, 9302, 9302, 1001, 400, 21.90}};
  for (const auto& i : itens) {
    // The order is inserted for each item line but only when missing, because 930101 has two
    // items. The first line of an order therefore decides its load list and category.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_CATEGORIA_PEDIDO, "
                  "ID_ESPECIE_COBRANCA, CODIGO_MODALIDADE_FRETE) SELECT :p, 1, :p, :c, :d, 'A', 0, :r, :cat, 1, 0 "
                  "FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p)",
                  {{"p", i.pedido}, {"c", cliente}, {"d", hoje - 3}, {"r", i.romaneio}, {"cat", i.categoria}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                  "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, "
                  "MODO_EMBARQUE, EXPEDIDO) VALUES (:i, :p, :pr, :q, :q, :q, :v, 'P', 'B', 0)",
                  {{"i", i.item}, {"p", i.pedido}, {"pr", i.produto}, {"q", i.quantidade}, {"v", i.preco}});
  }
  // The insert only covers a missing 5501; the UPDATE after it sets the flag on a row that was
  // already there. Either way the code counts as a remittance for the lot.
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, REMESSA_FORMACAO_LOTE) "
            "SELECT '5501', 'Remessa para formação de lote de exportação', 1 FROM DUAL "
            "WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '5501')");
  c.Execute("UPDATE TALVO_MAT.NATUREZA_OPERACAO SET REMESSA_FORMACAO_LOTE = 1 WHERE CODIGO_NATUREZA_OPERACAO = '5501'");
  // The trading company is in PR: the remittance is interstate (6501), a remittance for the lot as well.
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, REMESSA_FORMACAO_LOTE) "
            "SELECT '6501', 'Remessa para formação de lote de exportação (interestadual)', 1 FROM DUAL "
            "WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '6501')");
  // Electronic document and outgoing invoice point at each other, both with key and number 9302,
  // ID_NOTA_FISCAL on one side and SEQUENCIAL_NOTA_SAIDA on the other. Both have to be inserted
  // under the same number.
  c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
                "NUMERO_DOCUMENTO, SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, DATA_EMISSAO, ESPECIE) "
                "VALUES (9302, 1, 9302, 9302, '1', '55', 'A', 1, :d, 'NFE')",
                {{"d", hoje - 12}});
  // The item's 1500 is the amount available to the lot; CODIGO_PRODUTO is the text '1001', the
  // product the items of both lot orders ask for.
  c.Execute("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, "
            "DESCRICAO, CFOP, UNIDADE, QUANTIDADE) VALUES (9302, 9302, 1, '1001', 'Carcaça bovina resfriada', '5501', "
            "'KG', 1500)");
  c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SITUACAO, ORIGEM, ID_NOTA_FISCAL) "
                "VALUES (9302, 1, 9302, '1', 'NFE', :d, :d, :c, 'I', 'M', 9302)",
                {{"d", hoje - 12}, {"c", cliente}});
  // Order 930202 already took 400 kg of the note.
  c.Execute("INSERT INTO TALVO_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, "
            "SEQUENCIAL_PEDIDO, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE, SEQUENCIAL_NOTA_SAIDA) "
            "VALUES (TALVO_VEN.SQ_ITEM_PEDIDO_EXPEDIR.NEXTVAL, 930202, 930202, 1001, 400, '26/0012345-001', 9302)");
}

// Agronomic prescriptions of company 2 ("AGRI"): load list 68 billed a day
// ago with two printed invoices of a herbicide sold in 20-litre boxes for
// soy on the client's rural property, and one of a foliar fertilizer whose
// order item has no crop; an agronomist with an open technical-responsibility
// record (another with a closed one is not offered), the pest, the
// application form and the prescription of the one-litre base product.
static void SeedReceituarios(db::Connection& c, const std::string& user, double hoje, int cliente) {
  // 9702 is the box and 9701 the litre it is made of: both have material 9701, and the box holds
  // 20. An invoice for 2 boxes therefore stands for 40 litres, and the prescriptions are written
  // for 9701 only. 9703 is its own material and has none.
  c.Execute("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, "
            "TIPO_UNIDADE_MEDIDA, CODIGO_MATERIAL, QUANTIDADE_EMBALAGEM, METODO_CONVERSAO_UNIDADE, ATIVO) VALUES "
            "(9701, '9701', 'Herbicida Campo Limpo 1 L', 'L', 'U', 9701, 1, 'M', 1), "
            "(9702, '9702', 'Herbicida Campo Limpo cx 20 L', 'CX', 'U', 9701, 20, 'M', 1), "
            "(9703, '9703', 'Adubo foliar Verde Mais 5 L', 'L', 'U', 9703, 1, 'M', 1)");
  c.Execute("INSERT INTO TALVO_AGR.AGRONOMO (ID_AGRONOMO, NOME, CPF, CREA, VISTO, ENDERECO, BAIRRO, CIDADE, UF) VALUES "
            "(1, 'ANA PAULA RIBEIRO', '123.456.789-09', 'MS-12345/D', 'V-0077', 'Rua das Palmeiras, 10', 'Centro', "
            "'Aquidauana', 'MS'), (2, 'BRUNO COSTA', '987.654.321-00', 'MS-99881/D', NULL, 'Rua Sete, 7', 'Vila Nova', "
            "'Anastácio', 'MS')");
  // The two records differ by ENCERRADO: number 1 began 120 days ago and is open, number 2 began
  // 500 days ago and is closed.
  c.ExecuteWith("INSERT INTO TALVO_AGR.AGRONOMO_ART (ID_AGRONOMO_ART, ID_AGRONOMO, NUMERO, DATA_INICIO, ENCERRADO) "
                "VALUES (1, 1, 202612345, :d, 0), (2, 2, 202500991, :d0, 1)",
                {{"d", hoje - 120}, {"d0", hoje - 500}});
  c.Execute("INSERT INTO TALVO_AGR.PRAGA (ID_PRAGA, NOME_CIENTIFICO, NOME_VULGAR) VALUES (1, 'Conyza bonariensis', "
            "'Buva'), (2, 'Digitaria insularis', 'Capim-amargoso')");
  c.Execute("INSERT INTO TALVO_AGR.FORMA_APLICACAO (ID_FORMA_APLICACAO, DESCRICAO) VALUES (1, 'Terrestre'), "
            "(2, 'Aérea')");
  // 'ha' is itself the key: the prescriptions store this text in UNIDADE_MEDIDA_AREA instead of a
  // number.
  c.Execute("INSERT INTO TALVO_AGR.UNIDADE_AREA (UNIDADE_MEDIDA_AREA, DESCRICAO) VALUES ('ha', 'Hectare')");
  // Both prescriptions are for product 9701 and crop 1 and differ by pest, dose, number of
  // applications and season. The handling and recommendation texts are bound once and used in both
  // rows; their line breaks are part of the stored text.
  c.ExecuteWith("INSERT INTO TALVO_AGR.RECEITUARIO (ID_RECEITUARIO, SEQUENCIAL_PRODUTO, ID_CULTURA, ID_PRAGA, DOSE, "
                "UNIDADE_DOSE, UNIDADE_MEDIDA_AREA, NUMERO_APLICACAO, FORMULACAO, ID_FORMA_APLICACAO, CONCENTRACAO, "
                "EPOCA_APLICACAO, INTERVALO_SEGURANCA, MANEJO, RECOMENDACAO) VALUES "
                "(1, 9701, 1, 1, 2.5, 'L', 'ha', 1, 'Concentrado solúvel', 1, '480 g/L', 'Pré-semeadura', '30 dias', "
                ":m, :r), (2, 9701, 1, 2, 3, 'L', 'ha', 2, 'Concentrado solúvel', 1, '480 g/L', 'Pós-emergência', "
                "'30 dias', :m, :r)",
                {{"m", std::string("Aplicar com as plantas daninhas em pleno crescimento.\n"
                                   "Não aplicar com ventos acima de 10 km/h nem com previsão de chuva.\n"
                                   "Usar bicos de jato plano e volume de calda de 100 a 150 L/ha.")},
                 {"r", std::string("Utilizar equipamento de proteção individual.\n"
                                   "Lavar o equipamento após a aplicação.\n"
                                   "Fazer a tríplice lavagem das embalagens e devolvê-las ao revendedor.")}});
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
                "OBSERVACOES, USUARIO_INCLUSAO, DATA_INCLUSAO) "
                "VALUES (68, 2, :d, :d, 'F', 'Defensivos: receitas a emitir', UPPER(:u), :d)",
                {{"d", hoje - 1 + 9.0 / 24}, {"u", user}});
  // Hides the file's outer Nota inside this function. chave is the key of four rows at once:
  // order, order item, invoice and invoice item, which works because each invoice has one item.
  struct Nota {
    int chave, numero, produto;
    double quantidade, preco;
    bool cultura;
  };
  // 2091 and 2092 sell the boxed herbicide with a crop, 2093 a fertilizer without one; its order
  // item gets a NULL ID_CULTURA.
  const Nota notas[] = {{2091, 5101, 9702, 2, 1890, true}, {2092, 5102, 9702, 5, 1890, true},
                        {2093, 5103, 9703, 4, 96.5, false}};
  int ordem = 0;
  for (const Nota& n : notas) {
    // 2 boxes at 1890 are 3780.00, 5 are 9450.00, and 4 of the fertilizer at 96.50 are 386.00. The
    // same figure goes to order, item and invoice.
    const double total = std::round(n.quantidade * n.preco * 100) / 100;
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, VALOR_TOTAL) "
                  "VALUES (:s, 2, :s, :c, :d, 'F', 1, 68, :o, 1, 2, :v)",
                  {{"s", n.chave}, {"c", cliente}, {"d", hoje - 3}, {"o", ++ordem}, {"v", total}});
    // The crop is kept on the order's item, not on the invoice; from an invoice it is reached
    // through SEQUENCIAL_ITEM_PEDIDO, which the invoice's item below stores.
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                  "QUANTIDADE, QUANTIDADE_FATURAR, VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO, ID_CULTURA) "
                  "VALUES (:s, :s, :p, :q, :q, :pr, :v, 1, :cu)",
                  {{"s", n.chave}, {"p", n.produto}, {"q", n.quantidade}, {"pr", n.preco}, {"v", total},
                   {"cu", n.cultura ? db::Value(1) : db::Value()}});
    // The rural property is the lowest key in TALVO_AGR.PROPRIEDADE_RURAL, a different table from
    // the one SeedNotasKalumboBralmira fills in TALVO_COOP. With the table empty MIN gives NULL
    // and the invoice has no property.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                  "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, TIPO_FRETE, SITUACAO, ORIGEM, TOTAL_PRODUTOS, VALOR_TOTAL, "
                  "QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, ID_PROPRIEDADE_RURAL, USUARIO_CRIACAO, DATA_CRIACAO) "
                  "SELECT :s, 2, :n, '1', 'NF', :d, :d, :c, 68, :s, 1, 'C', 'I', 'A', :v, :v, :q, 'CX', "
                  "(SELECT MIN(ID_PROPRIEDADE_RURAL) FROM TALVO_AGR.PROPRIEDADE_RURAL), UPPER(:u), :d FROM DUAL",
                  {{"s", n.chave}, {"n", n.numero}, {"d", hoje - 1}, {"c", cliente}, {"v", total},
                   {"q", n.quantidade}, {"u", user}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                  "SEQUENCIAL_PRODUTO, SEQUENCIAL_ITEM_PEDIDO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, "
                  "TOTAL_ITEM) VALUES (:s, :s, :p, :s, 'U', :q, :pr, :v)",
                  {{"s", n.chave}, {"p", n.produto}, {"q", n.quantidade}, {"pr", n.preco}, {"v", total}});
  }
}

// The outgoing-invoice editor's invoices: load list 66 of company 1, billed
// two days ago, with two generated invoices. Invoice 4301 has a weighed item
// (three weighed boxes making its quantity) and a unit item, a promotional and
// a SUFRAMA discount, its ICMS row and two titles; invoice 4302 has a weighed
// item, a special discount and no titles yet, for "G&erar Títulos ". The
// collection kinds give their titles the kind "DM" and the sales revenue
// account; the fixed-freight flag is on for category 1.
static void SeedEditorNotaSaida(db::Connection& c, const std::string& user, double hoje, const std::vector<int>& clientes) {
  for (const char* t : {"1, 'ICMS'", "2, 'IPI'", "3, 'PIS'", "4, 'COFINS'"})
    c.Execute(std::string("INSERT INTO TALVO_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO) VALUES (") + t + ")");
  // Title kind 1 and account 3101 set here are the ones the titles of invoice 4301 below are
  // inserted with, so the two places have to be changed together.
  c.Execute("UPDATE TALVO_FIN.ESPECIE_COBRANCA SET SEQUENCIAL_ESPECIE_TITULO = 1, CODIGO_EMPENHO = 3101"
            " WHERE ID_ESPECIE_COBRANCA IN (1, 2)");
  c.Execute("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET FRETE_VALOR_FIXO = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
                "OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, PLACA_VEICULO, UF_PLACA, "
                "USUARIO_INCLUSAO, DATA_INCLUSAO) "
                "VALUES (66, 1, :d, :d, 'F', 'Faturado: notas em conferência', 1, 0, 'BRA2E19', 'MS', UPPER(:u), :d)",
                {{"d", hoje - 2 + 10.0 / 24}, {"u", user}});
  // For type 'U' the value comes from quantidade, for 'P' from peso. pesagens lists the weights of
  // the single boxes and has to add up to peso: 20.15 + 20.60 + 20.60 = 61.35 and 24.30 + 24.50 =
  // 48.80. A unit item leaves it empty.
  struct Item {
    int id, produto;
    const char* tipo;
    double quantidade, peso, preco;
    std::vector<double> pesagens;
  };
  // Vectors let each invoice have its own number of items and discounts. cliente is a client code
  // here, already looked up, and titulos decides whether the instalments are written.
  struct Nota {
    int nota, pedido, numero, cliente;
    double frete;
    std::vector<Item> itens;
    std::vector<std::pair<const char*, double>> descontos;
    bool titulos;
  };
  // Invoice 4301 shows several things at once: both item types, freight, two discounts and titles.
  // 4302 has the discount type 'ES' and no titles, so the cases that the code below treats apart
  // both occur.
  const Nota notas[] = {
      {2081, 2181, 4301, clientes[0], 120,
       {{20811, 1001, "P", 61.35, 61.35, 21.90, {20.15, 20.60, 20.60}}, {20812, 3001, "U", 12, 96, 18.50, {}}},
       {{"PR", 25.00}, {"SF", 40.32}},
       true},
      {2082, 2182, 4302, clientes[1 % clientes.size()], 0,
       {{20821, 1002, "P", 48.8, 48.8, 27.50, {24.30, 24.50}}},
       {{"ES", 15.00}},
       false},
  };
  for (const Nota& n : notas) {
    // Summed before any insert, because the order and the invoice, which come ahead of the items,
    // already need the totals.
    double produtos = 0, peso = 0;
    for (const Item& i : n.itens) {
      // The type is compared through std::string, since two char pointers would compare addresses.
      // Each line is rounded on its own before it is added: 12 x 18.50 = 222.00 for the unit item,
      // 48.8 x 27.50 = 1342.00 for the weighed one of 4302.
      produtos += std::round((i.tipo == std::string("U") ? i.quantidade : i.peso) * i.preco * 100) / 100;
      peso += i.peso;
    }
    // A discount of type 'ES' is stored with the invoice but not taken off its value: 4302 stays
    // at 1342.00 with its 15.00, while 4301 loses 25.00 + 40.32 = 65.32.
    double descontos = 0;
    for (const auto& d : n.descontos)
      if (std::string(d.first) != "ES") descontos += d.second;
    // Products less discounts plus freight. The sum is rounded again because adding decimals in
    // binary can leave a tail behind the cents.
    const double total = std::round((produtos - descontos + n.frete) * 100) / 100;
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_CATEGORIA_PEDIDO, "
                  "ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_MODALIDADE_FRETE, VALOR_TOTAL) "
                  "VALUES (:p, 1, :p, :c, :d, :d + 1, 'F', 1, 66, 1, 1, 901, 0, :v)",
                  {{"p", n.pedido}, {"c", n.cliente}, {"d", hoje - 4}, {"v", total}});
    // The gross weight is 3 % over the net, to three decimals, so 48.8 gives 50.264. Packages are
    // the number of items plus 2: 4 for invoice 4301 and 3 for 4302. The situation is 'G', which
    // keeps both numbers out of ContadoresNotaAcimaDasNotas.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                  "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_TRANSPORTADORA, "
                  "CODIGO_NATUREZA_OPERACAO, TIPO_FRETE, SITUACAO, ORIGEM, TOTAL_PRODUTOS, VALOR_FRETE, VALOR_TOTAL, "
                  "PESO_LIQUIDO, PESO_BRUTO, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, MARCA, USUARIO_CRIACAO, DATA_CRIACAO) "
                  "VALUES (:s, 1, :n, '1', 'NF', :d, :d, :c, 66, :p, 1, 901, 1, '5101', 'C', 'G', 'A', :prod, :f, :v, "
                  ":peso, :bruto, :vol, 'CARNE BOVINA', 'SERRA AZUL', UPPER(:u), :d)",
                  {{"s", n.nota}, {"n", n.numero}, {"d", hoje - 2}, {"c", n.cliente}, {"p", n.pedido},
                   {"prod", produtos}, {"f", n.frete}, {"v", total}, {"peso", peso},
                   {"bruto", std::round(peso * 1.03 * 1000) / 1000}, {"vol", static_cast<int>(n.itens.size()) + 2},
                   {"u", user}});
    for (const Item& i : n.itens) {
      // The same formula as in the sum above. The two have to change together, or the items would
      // no longer add up to TOTAL_PRODUTOS.
      const double valor = std::round((i.tipo == std::string("U") ? i.quantidade : i.peso) * i.preco * 100) / 100;
      // The weight goes to QUANTIDADE_PESO separately: for the unit item that is 96 for 12 units,
      // while its value still comes from the 12.
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                    "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, "
                    "VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO) VALUES (:s, :p, :prod, :q, :q, :q, :q, :w, :v, :t, 1)",
                    {{"s", i.id}, {"p", n.pedido}, {"prod", i.produto}, {"q", i.quantidade}, {"w", i.peso},
                     {"v", i.preco}, {"t", valor}});
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                    "SEQUENCIAL_PRODUTO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, "
                    "TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_UNITARIO_PAUTA, DESCONTO, TOTAL_ITEM, "
                    "BASE_CALCULO_ICMS, ALIQUOTA_ICMS, ALIQUOTA_REDUCAO, VALOR_ICMS) "
                    "VALUES (:id, :s, :prod, :id, '5101', '000', :t, :q, :w, :v, 0, 0, :tot, :tot, 12, 0, ROUND(:tot * 0.12, 2))",
                    {{"id", i.id}, {"s", n.nota}, {"prod", i.produto}, {"t", i.tipo}, {"q", i.quantidade},
                     {"w", i.peso}, {"v", i.preco}, {"tot", valor}});
      // Boxes are numbered from 1 within each item. The elements of a braced list are evaluated
      // from left to right, so ++caixa in the lot number takes effect before the box text reads
      // it: item 20811 gets lots 208111 to 208113 and boxes 20811-1 to 20811-3. With more than ten
      // boxes the lot numbers would run into those of item 20812.
      int caixa = 0;
      for (double p : i.pesagens)
        c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, "
                      "ID_LOTE, NUMERO_CAIXA, PESO, DATA_PRODUCAO) VALUES (TALVO_VEN.SQ_ITEM_SAIDA_PRODUTO_LOTE.NEXTVAL, "
                      ":id, :lote, :caixa, :p, :d)",
                      {{"id", i.id}, {"lote", i.id * 10 + ++caixa}, {"caixa", std::to_string(i.id) + "-" + std::to_string(caixa)},
                       {"p", p}, {"d", hoje - 6}});
    }
    for (const auto& d : n.descontos)
      c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, "
                    "TIPO_DESCONTO, VALOR) VALUES (TALVO_MAT.SQ_NOTA_SAIDA_DESCONTO.NEXTVAL, :s, :t, :v)",
                    {{"s", n.nota}, {"t", d.first}, {"v", d.second}});
    // The ICMS base is the sum of the items, before discounts and freight, and equals the sum of
    // the bases written on the items.
    c.ExecuteWith("INSERT INTO TALVO_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
                  "CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) "
                  "VALUES (TALVO_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL, :s, 1, 1, '5101', :b, 12, ROUND(:b * 0.12, 2))",
                  {{"s", n.nota}, {"b", produtos}});
    // Invoice 4302 ends here with order, items and tax but no titles, so that they can be
    // generated from the editor.
    if (!n.titulos) continue;
    for (int parcela : {1, 2}) {
      // The second instalment takes total - metade, so that both add up to the invoice.
      const double metade = std::round(total / 2 * 100) / 100;
      // Agent 9901 comes from SeedExpedicaoManual and condition 901, whose 30 and 60 days are
      // repeated here, from SeedFaturamentoRomaneios; both steps run earlier.
      c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                    "CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO, ID_ESPECIE_COBRANCA, CODIGO_BANCO, "
                    "SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, CODIGO_REPRESENTANTE, "
                    "DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, TITULO_ADIANTAMENTO, ORIGEM, MANUAL, "
                    "USUARIO_CRIACAO, DATA_CRIACAO) "
                    "VALUES (TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, 1, :num, :c, :s, 66, 1, 237, 2, 1, 3101, 9901, :d, "
                    ":d + :dias, :d + :dias, :v, 0, 'F', 0, UPPER(:u), :d)",
                    {{"num", std::to_string(n.numero) + "-" + std::to_string(parcela)}, {"c", n.cliente}, {"s", n.nota},
                     {"d", hoje - 2}, {"dias", parcela * 30}, {"v", parcela == 1 ? metade : total - metade},
                     {"u", user}});
      // Links the title through CURRVAL, so it has to stay right behind the title's insert inside
      // the loop.
      c.ExecuteWith("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
                    "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) SELECT "
                    "TALVO_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, TALVO_FIN.SQ_TITULO_RECEBER.CURRVAL, :p, :s "
                    "FROM DUAL",
                    {{"p", n.pedido}, {"s", n.nota}});
    }
  }
}

// The Ostrelia form and the Fenzolas service invoice. Load list 69 of
// company 1 holds invoice 2671 (eighteen rows: two pages on the Ostrelia
// form) and invoice 2672 to the foreign client 9066, sold under export
// contract "EXP-2026/0147" with an order observation. The Fenzolas plant is
// company 16; its stand-alone service invoices 2681 (three services, one
// with a long text, and an observation) and 2682 (one service) have their
// electronic documents still in typing ("D") until they are printed.
static void SeedNotasOstreliaFenzolas(db::Connection& c, const std::string& user, double hoje,
                                      const std::vector<int>& clientes) {
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
                "OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, PLACA_VEICULO, UF_PLACA, "
                "USUARIO_INCLUSAO, DATA_INCLUSAO) "
                "VALUES (69, 1, :d, :d, 'F', 'Faturado: notas do formulário Ostrelia', 1, 0, 'OST1A23', 'MS', "
                "UPPER(:u), :d)",
                {{"d", hoje - 1 + 9.0 / 24}, {"u", user}});
  c.Execute("UPDATE TALVO_VEN.TRANSPORTADORA SET TIPO_PESSOA = 'J', CIDADE = 'Campo Grande', UF = 'MS' "
            "WHERE SEQUENCIAL_TRANSPORTADORA = 1");
  // Client 9066 is added by SeedNotasFaturadas. Order 2672 refers to this contract by its key 1,
  // which is the value of contrato in the table below.
  c.ExecuteWith("INSERT INTO TALVO_PCP.CONTRATO_EXPORTACAO (ID_CONTRATO, NUMERO_CONTRATO, CODIGO_CLIENTE, "
                "DATA_CONTRATO) VALUES (1, 'EXP-2026/0147', 9066, :d)",
                {{"d", hoje - 40}});
  // itens is a count, not a list: the lines are made up from the product and price arrays.
  // contrato 0 means a domestic sale; any other value is the contract's key and also switches the
  // operation code and the tax.
  struct NotaOstrelia {
    int nota, numero, cliente, itens, contrato;
    const char* observacao;
  };
  const NotaOstrelia ostrelia[] = {
      {2671, 4230, clientes[1 % clientes.size()], 18, 0, nullptr},
      {2672, 4231, 9066, 2, 1, "Embarque pelo porto de Paranaguá.\rContainer refrigerado a -18 °C."},
  };
  // The two arrays belong together by position and are walked with k % 4, so a fifth product needs
  // a fifth price and a new divisor wherever they are indexed.
  const int produtos[] = {1001, 1002, 1003, 2001};
  const double precos[] = {21.90, 27.50, 18.40, 89.90};
  // Runs on over both invoices and is raised before use: invoice 2671 takes 267101 to 267118 and
  // 2672 takes 267119 and 267120.
  int item = 2671 * 100;
  for (const NotaOstrelia& n : ostrelia) {
    double total = 0;
    // Has to be the formula of the item loop below, quantity 10 + k at the price in turn. Invoice
    // 2672 has 10 x 21.90 = 219.00 and 11 x 27.50 = 302.50, together 521.50.
    for (int k = 0; k < n.itens; ++k) total += std::round((10 + k) * precos[k % 4] * 100) / 100;
    // The loading order is the number less 2670, thus 1 and 2. Order 2671 has neither contract nor
    // observation and gets NULL in both.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                  "CODIGO_MODALIDADE_FRETE, VALOR_TOTAL, ID_CONTRATO, OBSERVACAO_NOTA) "
                  "VALUES (:s, 1, :s, :c, :d, :d + 1, 'F', 1, 69, :o, 1, 2, 901, 0, :v, :contrato, :obs)",
                  {{"s", n.nota}, {"c", n.cliente}, {"d", hoje - 4}, {"o", n.nota - 2670}, {"v", total},
                   {"contrato", n.contrato ? db::Value(n.contrato) : db::Value()},
                   {"obs", n.observacao ? db::Value(n.observacao) : db::Value()}});
    // An invoice under contract goes out with operation 7101, the other with 5101. Weight is a
    // flat 12 per item and there is one package per item, 216 and 18 for invoice 2671.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                  "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_TRANSPORTADORA, "
                  "CODIGO_NATUREZA_OPERACAO, TIPO_FRETE, SITUACAO, ORIGEM, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, "
                  "PESO_BRUTO, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, MARCA, USUARIO_CRIACAO, DATA_CRIACAO) "
                  "VALUES (:s, 1, :n, '1', 'NF', :d, :d, :c, 69, :s, 1, 901, 1, :cfop, 'C', 'G', 'A', :v, :v, :peso, "
                  ":peso * 1.02, :vol, 'CX', 'SERRA AZUL', UPPER(:u), :d)",
                  {{"s", n.nota}, {"n", n.numero}, {"d", hoje - 1}, {"c", n.cliente}, {"v", total},
                   {"cfop", std::string(n.contrato ? "7101" : "5101")}, {"peso", n.itens * 12.0}, {"vol", n.itens},
                   {"u", user}});
    for (int k = 0; k < n.itens; ++k) {
      const double quantidade = 10 + k;
      const double valor = std::round(quantidade * precos[k % 4] * 100) / 100;
      // An export line carries base, rate and tax of 0. A domestic one is taxed at 12 %: 219.00 x
      // 12 is 2628, and over 100 gives 26.28, so rounding before the division leaves whole cents.
      const bool tributado = n.contrato == 0;
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                    "SEQUENCIAL_PRODUTO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, TIPO_UNIDADE_MEDIDA, "
                    "QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, TOTAL_ITEM, BASE_CALCULO_ICMS, ALIQUOTA_ICMS, "
                    "VALOR_ICMS) VALUES (:id, :s, :p, :cfop, '000', 'P', :q, :q, :pr, 0, :v, :base, :aliq, :icms)",
                    {{"id", ++item}, {"s", n.nota}, {"p", produtos[k % 4]}, {"cfop", std::string(tributado ? "5101" : "7101")},
                     {"q", quantidade}, {"pr", precos[k % 4]}, {"v", valor}, {"base", tributado ? valor : 0.0},
                     {"aliq", tributado ? 12.0 : 0.0},
                     {"icms", tributado ? std::round(valor * 12) / 100 : 0.0}});
    }
  }
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT '7101', "
            "'Venda de produção do estabelecimento para o exterior' FROM DUAL WHERE NOT EXISTS "
            "(SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '7101')");

  // The Fenzolas plant and its service invoices.
  c.Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, CIDADE, UF, "
            "RAMO_ATIVIDADE, CODIGO_PAIS) VALUES (16, 'Fenzolas Alimentos Ltda', 'Fenzolas', '11222333000262', "
            "'Três Lagoas', 'MS', 'FRIG', 55)");
  // Company 16 is also needed by SeedDistribuicaoMarchant, which runs later and finds access and
  // parameters already there.
  c.ExecuteWith("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT UPPER(:u), 16 FROM DUAL "
                "WHERE NOT EXISTS (SELECT 1 FROM TALVO.EMPRESA_USUARIO WHERE USERNAME = UPPER(:u) AND CODIGO_EMPRESA = 16)",
                {{"u", user}});
  c.Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA) SELECT 16 FROM DUAL "
            "WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 16)");
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT '5933', "
            "'Prestação de serviço - ISSQN' FROM DUAL WHERE NOT EXISTS "
            "(SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '5933')");
  struct Servico { int seq; const char* codigo; const char* descricao; };
  const Servico servicos[] = {{9601, "9601", "Abate e desossa de bovinos por conta de terceiros"},
                              {9602, "9602", "Armazenagem em câmara frigorífica"},
                              {9603, "9603", "Classificação e tipificação de carcaças"}};
  for (const Servico& sv : servicos)
    c.ExecuteWith("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, "
                  "TIPO_UNIDADE_MEDIDA, ATIVO) VALUES (:s, :c, :d, 'UN', 'U', 1)",
                  {{"s", sv.seq}, {"c", sv.codigo}, {"d", sv.descricao}});
  // quantidade 0 means a service at a fixed value, for which preco is the whole amount. A null
  // texto leaves DESCRICAO_SERVICO empty.
  struct LinhaServico {
    int id, nota, produto;
    double quantidade, preco;
    const char* texto;
  };
  // The keys are the invoice number times 100 plus the position; nota ties each line to its
  // invoice, and both passes below go by it instead of by the order of rows.
  const LinhaServico linhas[] = {
      {268101, 2681, 9601, 120, 85.00,
       "Abate, esfola, evisceração e desossa de 120 bovinos machos recebidos em 14 lotes do produtor rural, "
       "com inspeção federal, lavagem e resfriamento das carcaças por 24 horas em câmara de 0 a 4 °C antes da entrega."},
      {268102, 2681, 9602, 30, 42.50, nullptr},
      {268103, 2681, 9603, 0, 350.00, "Classificação e tipificação das carcaças do lote (valor fixo)"},
      {268201, 2682, 9602, 12, 42.50, nullptr},
  };
  struct NotaServico { int nota, numero, cliente; const char* observacao; };
  const NotaServico notas[] = {
      {2681, 301, clientes[0], "Serviços prestados conforme contrato de industrialização 2026/12. ISS retido na fonte "
                               "conforme lei complementar municipal."},
      {2682, 302, clientes[2 % clientes.size()], nullptr},
  };
  for (const NotaServico& n : notas) {
    // Invoice 2681: 120 x 85.00 = 10200.00, 30 x 42.50 = 1275.00 and the fixed 350.00 make
    // 11825.00; invoice 2682 is 12 x 42.50 = 510.00.
    double total = 0;
    for (const LinhaServico& l : linhas)
      if (l.nota == n.nota) total += l.quantidade ? std::round(l.quantidade * l.preco * 100) / 100 : l.preco;
    // Document kind 'NFS' and no load list or order, since these invoices stand alone.
    // ID_NOTA_FISCAL is the invoice's own key, under which the electronic document is inserted
    // next.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                  "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, CODIGO_NATUREZA_OPERACAO, SITUACAO, ORIGEM, TOTAL_PRODUTOS, "
                  "VALOR_TOTAL, OBSERVACOES_CORPO, ID_NOTA_FISCAL, USUARIO_CRIACAO, DATA_CRIACAO) "
                  "VALUES (:s, 16, :n, '1', 'NFS', :d, :d, :c, '5933', 'I', 'M', :v, :v, :obs, :s, UPPER(:u), :d)",
                  {{"s", n.nota}, {"n", n.numero}, {"d", hoje - 1}, {"c", n.cliente}, {"v", total},
                   {"obs", n.observacao ? db::Value(n.observacao) : db::Value()}, {"u", user}});
    c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
                  "NUMERO_DOCUMENTO, SERIE_DOCUMENTO, SITUACAO, DATA_EMISSAO) VALUES (:s, 16, :s, :n, '1', 'D', :d)",
                  {{"s", n.nota}, {"n", n.numero}, {"d", hoje - 1}});
  }
  for (const LinhaServico& l : linhas) {
    // Must follow the rule used for the invoice's total, including the fixed value for quantity 0,
    // or the lines and the total part ways.
    const double valor = l.quantidade ? std::round(l.quantidade * l.preco * 100) / 100 : l.preco;
    // The 5 % tax of a service is kept in the ICMS columns of the item: 1275.00 gives 63.75.
    // Quantity 0 is stored as such for the fixed service.
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                  "SEQUENCIAL_PRODUTO, CODIGO_NATUREZA_OPERACAO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, "
                  "TOTAL_ITEM, BASE_CALCULO_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, DESCRICAO_SERVICO) "
                  "VALUES (:id, :s, :p, '5933', 'U', :q, :pr, :v, :v, 5, :iss, :texto)",
                  {{"id", l.id}, {"s", l.nota}, {"p", l.produto}, {"q", l.quantidade}, {"pr", l.preco}, {"v", valor},
                   {"iss", std::round(valor * 5) / 100}, {"texto", l.texto ? db::Value(l.texto) : db::Value()}});
  }
}

// The printed-form trucks' invoice lines: four products in turn, weights of
// 20 to 30 kg, ICMS at 12 %; each line's order item (billed) or shipped lot
// where the seed asks for it. Returns the invoice's products total.
namespace {
// Read in step with the price array below by k % 4. SeedNotasOstreliaFenzolas keeps the same
// products and prices in arrays of its own, so a change here does not reach it.
const int kProdutosFormulario[] = {1001, 1002, 1003, 2001};
const double kPrecosFormulario[] = {21.90, 27.50, 18.40, 89.90};

double TotalItensFormulario(int itens) {
  double total = 0;
  // Each line is rounded by itself, exactly as InsereItensFormulario does; a change of weight,
  // price or rounding has to be made in both.
  for (int k = 0; k < itens; ++k) total += std::round((8 + k % 5) * 2.5 * kPrecosFormulario[k % 4] * 100) / 100;
  return total;
}

// Says what stands behind an invoice line besides the invoice item: a lot in ITEM_PEDIDO_LOTE or a
// billed row in ITEM_PEDIDO. One line gets one of them, not both.
enum class LinhaDoPedido { Lote, ItemFaturado };

// The caller inserts the order and the invoice first, both under the number nota, since that one
// number fills the order and the invoice column of the lines.
void InsereItensFormulario(db::Connection& c, int nota, int itens, LinhaDoPedido linha) {
  for (int k = 0; k < itens; ++k) {
    // Invoice 2701 gets items 270101, 270102 and so on. A hundred items would reach 270200, and
    // one more the first number of invoice 2702.
    const int id = nota * 100 + k + 1;
    const int produto = kProdutosFormulario[k % 4];
    const double preco = kPrecosFormulario[k % 4];
    const double peso = (8 + k % 5) * 2.5;
    const double valor = std::round(peso * preco * 100) / 100;
    if (linha == LinhaDoPedido::ItemFaturado)
      // The order's item, billed: the load list counts an order with an item to bill.
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                    "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, "
                    "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO) "
                    "VALUES (:id, :s, :p, 2, 2, 2, 2, :peso, :pr, 'P', 'B', 1)",
                    {{"id", id}, {"s", nota}, {"p", produto}, {"peso", peso}, {"pr", preco}});
    // The quantity is a fixed 2 pieces while the value follows the weight: 20 x 21.90 = 438.00
    // with 52.56 of ICMS. SEQUENCIAL_ITEM_PEDIDO is the item's own id, the key also used for the
    // order item or the lot.
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                  "SEQUENCIAL_PRODUTO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, "
                  "TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, TOTAL_ITEM, BASE_CALCULO_ICMS, "
                  "ALIQUOTA_ICMS, VALOR_ICMS) VALUES (:id, :s, :p, :id, '5101', '000', 'P', 2, :peso, :pr, 0, :v, "
                  ":v, 12, ROUND(:v * 0.12, 2))",
                  {{"id", id}, {"s", nota}, {"p", produto}, {"peso", peso}, {"pr", preco}, {"v", valor}});
    // The lot points back at the invoice item just inserted and repeats its weight, so weights
    // read by lot agree with the invoice.
    if (linha == LinhaDoPedido::Lote)
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                    "SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, ID_ITEM_SAIDA_PRODUTO, QUANTIDADE, PESO) "
                    "VALUES (:id, :id, :s, :p, :id, 2, :peso)",
                    {{"id", id}, {"s", nota}, {"p", produto}, {"peso", peso}});
  }
}
}  // namespace

// Invoices for the Kalumbo and Bralmira forms: load list 70, billed
// yesterday, with a short invoice of company 1 (three products, the fiscal
// seal, a body observation) and a long one of the Bralmira company (4) with
// 24 products to a member's rural property, whose lots give the weights the
// Bralmira form prints; 24 lines run over a continued page. The load list
// goes by the firm's own carriage.
static void SeedNotasKalumboBralmira(db::Connection& c, const std::string& user, double hoje,
                                     const std::vector<int>& clientes) {
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
                "OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, PLACA_VEICULO, UF_PLACA, "
                "TIPO_TRANSPORTE, USUARIO_INCLUSAO, DATA_INCLUSAO) "
                "VALUES (70, 1, :d, :d, 'F', 'Faturado: notas dos formulários Kalumbo e Bralmira', 1, 0, 'KBR3C45', "
                "'MS', 'PR', UPPER(:u), :d)",
                {{"d", hoje - 1 + 10.0 / 24}, {"u", user}});
  // Property 1 is the address invoice 2702 names; it is in the TALVO_COOP table, apart from
  // TALVO_AGR.PROPRIEDADE_RURAL that SeedReceituarios reads.
  c.Execute("INSERT INTO TALVO_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, BAIRRO, CIDADE, CEP, UF, "
            "TELEFONE, CNPJ, INSCRICAO_ESTADUAL) VALUES (1, 'Fazenda Santa Clara', 'Rodovia MS-040 km 18', 'Zona rural', "
            "'Ribas do Rio Pardo', '79180000', 'MS', '6732381100', '33444555000262', '283456789')");
  // The Bralmira company (4, not a meat packer) prints from the key list.
  c.Execute("INSERT INTO TALVO_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) SELECT 4, 1830 FROM DUAL "
            "WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 4)");
  // propriedade 0 and null pointers in selo and observacao become NULL. numero belongs to the
  // company's own series, so the two invoices are far apart, 4250 and 1831.
  struct Nota {
    int nota, empresa, numero, itens;
    int propriedade;
    const char* selo;
    const char* observacao;
  };
  const Nota notas[] = {
      {2701, 1, 4250, 3, 0, "SF0098765", "Entregar na doca 2.\rConferir a temperatura das caixas na recepção."},
      {2702, 4, 1831, 24, 1, nullptr, nullptr},
  };
  for (const Nota& n : notas) {
    // By parity of the number: 2701 goes to the second client and 2702 to the first.
    const int cliente = clientes[(n.nota % 2) % clientes.size()];
    const double total = TotalItensFormulario(n.itens);
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                  "CODIGO_MODALIDADE_FRETE, VALOR_TOTAL, PEDIDO_CLIENTE) "
                  "VALUES (:s, :e, :s, :c, :d, :d + 1, 'F', 1, 70, :o, 1, 2, 901, 0, :v, :pc)",
                  {{"s", n.nota}, {"e", n.empresa}, {"c", cliente}, {"d", hoje - 4}, {"o", n.nota - 2700}, {"v", total},
                   {"pc", "OC-" + std::to_string(n.nota)}});
    // Packages are two per item, matching the quantity of 2 that InsereItensFormulario gives each
    // line: 6 for invoice 2701 and 48 for 2702.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                  "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_TRANSPORTADORA, "
                  "CODIGO_NATUREZA_OPERACAO, TIPO_FRETE, SITUACAO, ORIGEM, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, "
                  "PESO_BRUTO, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, MARCA, SELO_FISCAL, OBSERVACOES_CORPO, "
                  "ID_PROPRIEDADE_RURAL, USUARIO_CRIACAO, DATA_CRIACAO) "
                  "VALUES (:s, :e, :n, '1', 'NF', :d, :d, :c, 70, :s, 1, 901, 1, '5101', 'C', 'G', 'A', :v, :v, :peso, "
                  ":peso * 1.02, :vol, 'CX', 'KALUMBO', :selo, :obs, :prop, UPPER(:u), :d)",
                  {{"s", n.nota}, {"e", n.empresa}, {"n", n.numero}, {"d", hoje - 1}, {"c", cliente}, {"v", total},
                   {"peso", n.itens * 25.0}, {"vol", n.itens * 2}, {"selo", n.selo ? db::Value(n.selo) : db::Value()},
                   {"obs", n.observacao ? db::Value(n.observacao) : db::Value()},
                   {"prop", n.propriedade ? db::Value(n.propriedade) : db::Value()}, {"u", user}});
    // With LinhaDoPedido::Lote the orders get lots and no rows in ITEM_PEDIDO. It comes after both
    // inserts above because the lines refer to them.
    InsereItensFormulario(c, n.nota, n.itens, LinhaDoPedido::Lote);
  }
}

// A truck of the Bralmira company (4, not a meat packer): load list 72, billed
// today, two invoices waiting to be printed, each with its title, and a third
// (2705) to a company abroad (state "EX"), whose tax box the Bralmira form
// prints as the bare mask. The issued-invoice list's "&Nota Fiscal" prints
// them on the form the configuration names; the list-kind forms (Calvestra,
// Pastrilo) take them.
static void SeedNotasOutroRamo(db::Connection& c, const std::string& user, double hoje,
                               const std::vector<int>& clientes) {
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
                "OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, PLACA_VEICULO, UF_PLACA, "
                "TIPO_TRANSPORTE, USUARIO_INCLUSAO, DATA_INCLUSAO) "
                "VALUES (72, 4, :d, :d, 'F', 'Faturado: notas a imprimir da Bralmira', 1, 0, 'BRM4D56', "
                "'MS', 'PR', UPPER(:u), :d)",
                {{"d", NaHora(c, hoje, 8.0)}, {"u", user}});
  // Client 9067 is of person type 'J' with a CGC, unlike client 9066 of type 'E'; it is the state
  // 'EX' that places it abroad.
  c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, NOME_FANTAZIA, ENDERECO, "
            "CIDADE, UF) VALUES (9067, 'J', '30712345000139', 'Carnes del Plata S.A.', 'Del Plata', "
            "'Av. Italia 2250', 'MONTEVIDEO', 'EX')");
  // cliente 0 picks one of the demo's clients; another value is a client code. titulo is false for
  // the invoice abroad, which ends before the titles.
  struct Nota {
    int nota, numero, itens, cliente;
    bool titulo;
  };
  const Nota notas[] = {{2703, 1833, 3, 0, true}, {2704, 1834, 5, 0, true}, {2705, 1835, 2, 9067, false}};
  for (const Nota& n : notas) {
    // By the remainder of three: 2703 takes the first client and 2704 the second. 2705 has client
    // 9067 and does not use the index.
    const int cliente = n.cliente ? n.cliente : clientes[(n.nota % 3) % clientes.size()];
    const double total = TotalItensFormulario(n.itens);
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                  "CODIGO_MODALIDADE_FRETE, VALOR_TOTAL, PEDIDO_CLIENTE) "
                  "VALUES (:s, 4, :s, :c, :d, :d + 1, 'F', 1, 72, :o, 1, 803, 901, 0, :v, :pc)",
                  {{"s", n.nota}, {"c", cliente}, {"d", hoje - 2}, {"o", n.nota - 2702}, {"v", total},
                   {"pc", "OC-" + std::to_string(n.nota)}});
    // Situation 'G' keeps the numbers 1833 to 1835 out of ContadoresNotaAcimaDasNotas, so they do
    // not move the counter of company 4.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                  "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_TRANSPORTADORA, "
                  "CODIGO_NATUREZA_OPERACAO, TIPO_FRETE, SITUACAO, ORIGEM, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, "
                  "PESO_BRUTO, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, MARCA, USUARIO_CRIACAO, DATA_CRIACAO) "
                  "VALUES (:s, 4, :n, '1', 'NF', :d, :d, :c, 72, :s, 1, 901, 1, '5101', 'C', 'G', 'A', :v, :v, :peso, "
                  ":peso * 1.02, :vol, 'CX', 'BRALMIRA', UPPER(:u), :d)",
                  {{"s", n.nota}, {"n", n.numero}, {"d", hoje}, {"c", cliente}, {"v", total},
                   {"peso", n.itens * 25.0}, {"vol", n.itens * 2}, {"u", user}});
    InsereItensFormulario(c, n.nota, n.itens, LinhaDoPedido::ItemFaturado);
    // The load-list item the list-kind forms reach the order through.
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA,"
                  " SEQUENCIAL_PEDIDO, TIPO_ITEM) VALUES (:s, 72, :s, :s, 'GE')",
                  {{"s", n.nota}});
    // Invoice 2705 already has its load-list item at this point; only title and link are left out.
    if (!n.titulo) continue;
    // A single title over the whole value, numbered 1833-1 or 1834-1 and due 28 days after today.
    // Bank and account are left empty, in contrast to the titles of load list 61.
    c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
                  " CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO, ID_ESPECIE_COBRANCA, DATA_EMISSAO,"
                  " DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, TITULO_ADIANTAMENTO, ORIGEM, MANUAL,"
                  " USUARIO_CRIACAO, DATA_CRIACAO)"
                  " SELECT TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, 4, :num, :c, :nota, 72, 803, :d, :d + 28, :d + 28,"
                  " :v, 0, 'F', 0, UPPER(:u), :d FROM DUAL",
                  {{"num", std::to_string(n.numero) + "-1"}, {"c", cliente}, {"nota", n.nota}, {"d", hoje},
                   {"v", total}, {"u", user}});
    // Order and invoice have the same number, so both parameters are n.nota; the title is the one
    // CURRVAL still names.
    c.ExecuteWith("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,"
                  " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) SELECT"
                  " TALVO_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, TALVO_FIN.SQ_TITULO_RECEBER.CURRVAL, :p, :nota"
                  " FROM DUAL",
                  {{"p", n.nota}, {"nota", n.nota}});
  }
}

// Merchant distribution: company 1 distributes by quantity ("A"), the new
// company 17 ("SOAP") by weight ("M") and Fenzolas (16) bills merchants by
// hand (mode empty). Each has a pending load list (87xx, no plate yet) with a
// merchant order: the merchant is a client who is also its own agent
// (commission type 9901, "R"), linked to a second agent; its three clients
// share its agent, the last blocked by its latest history row. The order
// carries a carcass weighed lot by lot, a kit packed by composition (lots on
// its components), offal whose lots weigh nothing and its substitute, liver,
// weighed. Payment conditions per client situation (normal: both; special:
// 28 days only) and collection species "CO" with (8701) and without (8702) a
// current-account row.

// Manifests ready for the manager's MDF-e page, one of the native company (load
// list 4) and one of the service company (load list 13): closed for issue, in
// typing, unloading in two towns with a carried NF-e each, with a CIOT,
// insurance with an endorsement, a loading town and a driver.
static void SeedManifestosEmissao(db::Connection& c, const std::string& user, double hoje) {
  // The two cities are referred to as 9101 + t in the documents below, so their ids have to stay
  // consecutive.
  c.Execute("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
            "SELECT 9101, 'DOURADOS', 'MS', 5003702 FROM DUAL WHERE NOT EXISTS "
            "(SELECT 1 FROM TALVO_FIN.CIDADE WHERE ID_CIDADE = 9101)");
  c.Execute("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
            "SELECT 9102, 'PONTA PORA', 'MS', 5006606 FROM DUAL WHERE NOT EXISTS "
            "(SELECT 1 FROM TALVO_FIN.CIDADE WHERE ID_CIDADE = 9102)");
  // The ids go on from manifest 1, which SeedBilling inserts before the call.
  struct M {
    int id, empresa, romaneio, numero;
    const char* cnpj;
  } const manifestos[] = {{2, 1, 4, 313, "11222333000181"}, {3, 2, 13, 41, "11222333000181"}};
  for (const M& m : manifestos) {
    // Model 58 with the manifest's own id as the numeric code, padded with zeros to eight digits:
    // id 2 becomes 00000002. The count of zeros is unsigned, so the id must not have more than
    // eight digits.
    const std::string chave = fiscal::buildAccessKey(
        {"50", "2612", m.cnpj, "58", "1", std::to_string(m.numero), "1",
         std::string(8 - std::to_string(m.id).size(), '0') + std::to_string(m.id)});
    // The check digit is stored again by itself: index 43 is the 44th and last character of the
    // key.
    c.ExecuteWith(
        "INSERT INTO TALVO_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SERIE, MODELO_CODIGO_DOCUMENTO, "
        "SITUACAO_MDFE, SITUACAO_FECHAMENTO, FORMA_EMISSAO, DATA_EMISSAO, EMITENTE, TOTAL_VALOR_MERCADORIA_TRANSP, TOTAL_PESO_BRUTO_CARGA, "
        "TIPO_TRANSPORTADOR, CHAVE_ACESSO, CHAVE_ACESSO_DIGITO, TIPO_AMBIENTE, TIPO_EMITENTE, MODALIDADE_TRANSPORTE, "
        "PROCESSO_EMISSAO, PROCESSO_EMISSAO_VERSAO, UF_CARREGAMENTO_INICIAL, UF_DESCARREGAMENTO_FINAL, EMITENTE_CNPJ, "
        "EMITENTE_IE, EMITENTE_LOGRADOURO, EMITENTE_NUMERO, EMITENTE_BAIRRO, EMITENTE_CODIGO_MUNICIPIO, "
        "EMITENTE_MUNICIPIO, EMITENTE_CEP, EMITENTE_UF, EMITENTE_UF_CODIGO_IBGE, EMITENTE_FONE, TOTAL_QUANTIDADE_NFE, "
        "TOTAL_UNIDADE_MEDIDA_CARGA, RNTRC, VEICULO1_CODIGO, VEICULO1_PLACA, VEICULO1_TARA, VEICULO1_TIPO_RODADO, "
        "VEICULO1_TIPO_CARROCERIA, VEICULO1_UF, USUARIO_CRIACAO, INFORMACAO_COMPLEMENTAR) "
        "VALUES (:id, :e, :r, :n, '1', '58', 'D', 'F', 1, :d, 'Frigorífico Serra Azul Ltda', 35660, 1380, 'ETC', "
        ":ch, :dv, 2, 2, 1, 0, '3.00', 'MS', 'MS', :cnpj, '283456789', 'RODOVIA BR 163', 'KM 12', 'DISTRITO', "
        "5002704, 'CAMPO GRANDE', '79002-000', 'MS', 50, '(67) 3333-4444', 2, '01', '1234567', 'CV01', 'ABC1D23', "
        "9000, '03', '02', 'MS', UPPER(:u), 'Carga refrigerada a -18 C')",
        {{"id", m.id}, {"e", m.empresa}, {"r", m.romaneio}, {"n", m.numero}, {"d", NaHora(c, hoje, 12)}, {"ch", chave},
         {"dv", chave.substr(43, 1)}, {"cnpj", std::string(m.cnpj)}, {"u", user}});
    // A base for the keys of the rows that hang on the manifest, 20 for id 2 and 30 for id 3. It
    // leaves room for up to ten documents per manifest.
    const int k = m.id * 10;
    c.ExecuteWith("INSERT INTO TALVO_FIS.MDFE_LOCAL_CARREGAMENTO (ID_MDFE_LOCAL_CARREGAMENTO, ID_MDFE, "
                  "CODIGO_MUNICIPIO, DESCRICAO_MUNICIPIO) VALUES (:k, :id, 5002704, 'CAMPO GRANDE')",
                  {{"k", k}, {"id", m.id}});
    c.ExecuteWith("INSERT INTO TALVO_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, NOME, CPF) "
                  "VALUES (:k, :id, 'JOAO DA SILVA', '123.456.789-09')",
                  {{"k", 9000 + k}, {"id", m.id}});
    // One document per unloading town, t = 0 in city 9101 and t = 1 in 9102. The carried keys are
    // of model 55 with numbers 7020 and 7021 for manifest 2, 7030 and 7031 for manifest 3, so none
    // repeats.
    for (int t = 0; t < 2; ++t)
      c.ExecuteWith("INSERT INTO TALVO_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, "
                    "MUNICIPIO_DESCARREGAMENTO_ID, CHAVE_ACESSO) VALUES (:k, :id, 3, :cid, :ch)",
                    {{"k", k + t}, {"id", m.id}, {"cid", 9101 + t},
                     {"ch", fiscal::buildAccessKey({"50", "2612", m.cnpj, "55", "1",
                                                    std::to_string(7000 + k + t), "1", "87654321"})}});
    c.ExecuteWith("INSERT INTO TALVO_FIS.MDFE_CIOT (ID_MDFE_CIOT, ID_MDFE, REGISTRO_CIOT, RESPONSAVEL_CNPJ) "
                  "VALUES (:k, :id, '123456789012', '22.333.444/0001-81')",
                  {{"k", k}, {"id", m.id}});
    c.ExecuteWith("INSERT INTO TALVO_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE, RESPONSAVEL_SEGURO, RESPONSAVEL_CNPJ, "
                  "SEGURADORA_NOME, SEGURADORA_CNPJ, NUMERO_APOLICE) VALUES (:k, :id, 1, :cnpj, "
                  "'SEGURADORA BRASIL', '33444555000343', 'AP-2026-01')",
                  {{"k", k}, {"id", m.id}, {"cnpj", std::string(m.cnpj)}});
    // Insurance and endorsement share the key k, and the second column names the insurance row
    // just inserted.
    c.ExecuteWith("INSERT INTO TALVO_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, "
                  "NUMERO_AVERBACAO) VALUES (:k, :k, 'AV-2026-0001')",
                  {{"k", k}});
  }
}

// Builds the three merchant cases in one loop over companies 1, 17 and 16. It comes last in
// SeedBilling since it uses company 16, commission type 9901, ICMS group 901 and products 1001 to
// 1003 of earlier steps.
static void SeedDistribuicaoMarchant(db::Connection& c, const std::string& user, double hoje) {
  c.Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, CIDADE, UF, "
            "RAMO_ATIVIDADE, CODIGO_PAIS) VALUES (17, 'Charqueada Rio Pardo Ltda', 'Rio Pardo', '11222333000343', "
            "'Ribas do Rio Pardo', 'MS', 'SOAP', 55)");
  // Company 16 has access and parameters from SeedNotasOstreliaFenzolas already, so the guarded
  // inserts only add rows for company 17. The search setting 0 is thus written for 17 and not for
  // 16.
  for (int empresa : {16, 17}) {
    c.ExecuteWith("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT UPPER(:u), :e FROM DUAL "
                  "WHERE NOT EXISTS (SELECT 1 FROM TALVO.EMPRESA_USUARIO WHERE USERNAME = UPPER(:u) AND CODIGO_EMPRESA = :e)",
                  {{"u", user}, {"e", empresa}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO) SELECT :e, 0 FROM DUAL "
                  "WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :e)",
                  {{"e", empresa}});
  }
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET DISTRIBUICAO_MARCHANT = 'A' WHERE CODIGO_EMPRESA = 1");
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET DISTRIBUICAO_MARCHANT = 'M' WHERE CODIGO_EMPRESA = 17");
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET DISTRIBUICAO_MARCHANT = NULL WHERE CODIGO_EMPRESA = 16");

  // Products: the kit (hind and front quarter), the offal and its substitute.
  c.Execute("UPDATE TALVO_VEN.PRODUTO SET PESO_BRUTO = 105 WHERE SEQUENCIAL_PRODUTO = 1001");
  // Both quarters get 55, so the kit 8701 made of one of each weighs 110 gross in the product row
  // below.
  c.Execute("UPDATE TALVO_VEN.PRODUTO SET PESO_BRUTO = 55 WHERE SEQUENCIAL_PRODUTO IN (1002, 1003)");
  // The last two values of each text are the gross weight and ROMANEIO_COMPOSICAO: only kit 8701
  // is packed by composition, and offal 8702 has gross weight 0. NCM and the active mark are the
  // same for all and stand in the common end of the statement.
  for (const char* p : {"8701, '8701', 'Kit traseiro e dianteiro bovino', 'KG', 'P', 110, 1",
                        "8702, '8702', 'Miúdos bovinos a granel', 'KG', 'P', 0, 0",
                        "8703, '8703', 'Fígado bovino resfriado', 'KG', 'P', 6, 0"})
    c.Execute(std::string("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, "
                          "TIPO_UNIDADE_MEDIDA, PESO_BRUTO, ROMANEIO_COMPOSICAO, NCM, ATIVO) VALUES (") +
              p + ", '02012090', 1)");
  // One hind quarter (1002) and one front quarter (1003) per kit. The order's kit lots below are
  // lots of these two, not of 8701.
  c.Execute("INSERT INTO TALVO_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) "
            "VALUES (8701, 1002, 1), (8701, 1003, 1)");
  c.Execute("INSERT INTO TALVO_VEN.GRUPO_PRODUTO (SEQUENCIAL_PRODUTO, PRODUTO_SUBSTITUIDO) VALUES (8702, 8703)");
  // Their ICMS group, and for the invoices Fenzolas makes by hand (its merchant orders' own category) the
  // group's row for the clients' region, which the manual invoice's items ask for.
  c.Execute("UPDATE TALVO_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 901 WHERE SEQUENCIAL_PRODUTO IN (8701, 8702, 8703)");
  // A category of its own lets the ICMS row below apply to these orders alone; only the order of
  // company 16 takes it.
  c.Execute("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, SERIE, ESPECIE, "
            "OPERACAO) VALUES (8703, 'Venda a marchant (notas manuais)', 1, '1', 'NF', 'V')");
  // Fills the region only where it is empty, so a code already set for the state is kept.
  c.Execute("UPDATE TALVO_MAT.ESTADO SET CODIGO_REGIAO_UF = 5 WHERE UF = 'MS' AND CODIGO_REGIAO_UF IS NULL");
  // The region is read back from the state instead of being written as 5, so the row fits whatever
  // code the state has. It has to follow the UPDATE above, or the region could be NULL.
  c.Execute("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, "
            "CODIGO_REGIAO_UF, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS, "
            "PERCENTUAL_REDUCAO_BASE) SELECT 8703, 901, 8703, CODIGO_REGIAO_UF, '000', '5101', 12, 0 "
            "FROM TALVO_MAT.ESTADO WHERE UF = 'MS'");

  // Payment conditions per client situation, collection species.
  c.Execute("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
            "VALUES (8701, '87AV', 'À vista (marchant)'), (8702, '8728', '28 dias (marchant)')");
  // Situation 1 is offered both conditions and situation 3 only 8702. The loop below gives
  // situation 3 to the second client of each merchant.
  c.Execute("INSERT INTO TALVO_FIN.CONDICAO_SITUACAO (ID_CONDICAO_SITUACAO, SEQUENCIAL_SITUACAO_CLIENTE, "
            "SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (8701, 1, 8701), (8702, 1, 8702), (8703, 3, 8702)");
  c.Execute("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES "
            "(8701, 'Boleto Banco Pantanal', 'CO'), (8702, 'Boleto sem conta cadastrada', 'CO')");
  // Species 8702 gets no such row, which is the difference between the two. The orders below use
  // 8701.
  c.Execute("INSERT INTO TALVO_FIN.CONTA_CORRENTE_ESPECIE (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA) VALUES (1, 8701)");

  // clientes are the three clients sold to through the merchant; their position decides their
  // state: the second gets situation 3 and the third the blocking history.
  struct Empresa {
    int codigo;
    const char* marchant;
    const char* clientes[3];
  } empresas[] = {
      {1, "Marchant Boi Gordo", {"Açougue Vila Nova", "Mercado Bom Corte", "Casa de Carnes Popular"}},
      {17, "Marchant Rio Pardo", {"Açougue Santa Luzia", "Empório do Churrasco", "Frigobar Central"}},
      {16, "Marchant Três Lagoas", {"Mercearia Lagoa Azul", "Açougue Estrela", "Carnes Nobres Sul"}},
  };
  int n = 0;
  for (const auto& e : empresas) {
    // The same number keys load list, agent and order: 8701, 8702 and 8703. The order's insert
    // below binds it once for all three, so they cannot be given different numbers without
    // changing the SQL.
    const int k = 8701 + n;            // load list, agent, order
    // Steps of ten leave room for the clients: 8721 is the merchant of company 1 and 8722 to 8724
    // its clients; the next merchants are 8731 and 8741.
    const int marchant = 8721 + 10 * n;  // merchant client; its clients follow
    // Writes entity, client and two e-mail addresses for one code, which is both client code and
    // entity key.
    auto cliente = [&](int codigo, const std::string& nome, int situacao) {
      // The CNPJ is made of 87, the client code and 000100 with computed check digits: client 8721
      // gives 87872100010078. The code must have four digits, as CnpjComDigitos starts from
      // twelve. The client's insert makes the same call, so both rows hold one number.
      c.ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, CPF_CNPJ, CIDADE, UF, "
                    "ATIVA, TIPO_ENTIDADE) VALUES (:c, :c, :r, :n, :doc, 'Campo Grande', 'MS', 1, 'J')",
                    {{"c", codigo}, {"r", nome + " Ltda"}, {"n", nome}, {"doc", CnpjComDigitos("87" + std::to_string(codigo) + "000100")}});
      c.ExecuteWith("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, "
                    "NOME_FANTAZIA, CIDADE, UF, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (:c, :c, 'J', :doc, :r, :n, "
                    "'Campo Grande', 'MS', :s)",
                    {{"c", codigo}, {"r", nome + " Ltda"}, {"n", nome}, {"s", situacao},
                     {"doc", CnpjComDigitos("87" + std::to_string(codigo) + "000100")}});
      // Its invoice and financial e-mails, as every demo client has.
      for (const char* tipo : {"FA", "FI"})
        c.ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
                      "VALUES (:i, :c, :t, :m)",
                      {{"i", codigo * 10 + (tipo[1] == 'A' ? 1 : 2)}, {"c", codigo}, {"t", std::string(tipo)},
                       {"m", std::string(tipo[1] == 'A' ? "nfe" : "financeiro") + std::to_string(codigo) + "@cliente.com.br"}});
    };
    // Comes before the agent, whose ID_ENTIDADE is the merchant's code: the shared entity makes
    // the client its own agent.
    cliente(marchant, e.marchant, 1);
    c.ExecuteWith("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, "
                  "ID_TIPO_COMISSAO) VALUES (:r, :c, :n || ' Ltda', :n, 9901)",
                  {{"r", k}, {"c", marchant}, {"n", std::string(e.marchant)}});
    // The merchant buys through its own agent and through agent 8710.
    for (int agente : {k, 8710})
      c.ExecuteWith("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (:c, :a)",
                    {{"c", marchant}, {"a", agente}});
    // Each client is linked to the merchant's agent k only. Agent 8710 gets the merchant itself
    // above and client 8711 at the end, none of these three.
    for (int i = 0; i < 3; ++i) {
      cliente(marchant + 1 + i, e.clientes[i], i == 1 ? 3 : 1);
      c.ExecuteWith("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (:c, :a)",
                    {{"c", marchant + 1 + i}, {"a", k}});
    }
    // The last client: blocked, lifted, blocked again today.
    for (const auto& [dias, tipo] : {std::pair<int, const char*>{20, "B"}, {10, "D"}, {0, "B"}})
      c.ExecuteWith("INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, "
                    "CODIGO_CLIENTE, USUARIO) VALUES (TALVO_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, :d, :m, :t, :c, "
                    "'SUPERVISOR')",
                    {{"d", hoje - dias}, {"m", std::string(*tipo == 'B' ? "Títulos em atraso" : "Acordo de pagamento")},
                     {"t", std::string(tipo)}, {"c", marchant + 3}});

    // Its freight was closed at loading (as load list 2's): once distributed, the clerk types the seal,
    // closes the load list and bills it.
    c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, OBSERVACOES, "
                  "USUARIO_INCLUSAO, DATA_INCLUSAO, DATA_FECHAMENTO_FRETE, USUARIO_FECHAMENTO_FRETE) "
                  "VALUES (:s, :e, :d, 'A', :o, UPPER(:u), :d, :d, UPPER(:u))",
                  {{"s", k}, {"e", e.codigo}, {"d", NaHora(c, hoje, 9.5)}, {"o", std::string("Carga do ") + e.marchant},
                   {"u", user}});
    // :s stands four times, for order, order number, load list and agent, all k. Company 16 takes
    // category 8703, the one with its own ICMS row; the other two take category 1.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, CODIGO_MODALIDADE_FRETE, CODIGO_REPRESENTANTE, "
                  "SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (:s, :e, :s, :c, :d, :d + 1, 'A', 1, :s, 1, :cat, 8701, 0, :s, "
                  "8702)",
                  {{"s", k}, {"e", e.codigo}, {"c", marchant}, {"d", hoje - 1}, {"cat", e.codigo == 16 ? 8703 : 1}});
    // lotes pairs the lot's product with its weight. The product may differ from the item's, as in
    // a kit, so it is kept per lot.
    struct Item {
      int produto;
      double quantidade, preco;
      std::vector<std::pair<int, double>> lotes;  // product of the lot, weight
    };
    // One lot per piece: 4 carcasses have 4 lots, 2 kits have 2 hind and 2 front quarters, 3 of
    // product 8703 have 3. The 2 lots of offal weigh 0.
    std::vector<Item> itens{
        {1001, 4, 21.90, {{1001, 108.4}, {1001, 112.6}, {1001, 104.2}, {1001, 110.8}}},
        {8701, 2, 23.50, {{1002, 56.3}, {1003, 52.1}, {1002, 57.4}, {1003, 50.9}}},
        {8702, 2, 9.80, {{8702, 0}, {8702, 0}}},
        {8703, 3, 14.20, {{8703, 6.4}, {8703, 5.9}, {8703, 6.1}}},
    };
    // Company 1's merchant also takes two hind quarters loose, dearer than the kit's: distributed by
    // quantity, a hind quarter goes at the order's greatest price for it, so the merchant invoices
    // that carry the kit's hind quarters owe the merchant the difference (a title to pay).
    if (e.codigo == 1) itens.push_back({1002, 2, 26.40, {{1002, 58.2}, {1002, 55.7}}});
    // i numbers the items and starts from 1 for each company, lote runs on over all items of the
    // order. For company 1 the items are 87011 to 87015 and the lots 870101 to 870115.
    int i = 0, lote = 0;
    for (const auto& it : itens) {
      const int seq = k * 10 + ++i;
      // VALOR_TOTAL_PRODUTO is pieces times price, 4 x 21.90 = 87.60 for the carcass; the weights
      // are only on the lots.
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                    "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, VALOR_UNITARIO, "
                    "VALOR_TOTAL_PRODUTO, EXPEDIDO) VALUES (:s, :p, :pr, :q, :q, :q, :q, :v, :t, 1)",
                    {{"s", seq}, {"p", k}, {"pr", it.produto}, {"q", it.quantidade}, {"v", it.preco},
                     {"t", std::round(it.quantidade * it.preco * 100) / 100}});
      // DISTRIBUIDO 0 leaves every lot open for distribution, and PESO_EMBALAGEM is 0.6
      // throughout, also for lots of weight 0.
      for (const auto& [produto, peso] : it.lotes)
        c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                      "SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, PESO_EMBALAGEM, DISTRIBUIDO) "
                      "VALUES (:l, :s, :p, :pr, 1, :w, 0.6, 0)",
                      {{"l", k * 100 + ++lote}, {"s", seq}, {"p", k}, {"pr", produto}, {"w", peso}});
    }
    ++n;
  }
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA) "
            "VALUES (8710, 8710, 'Representações Centro-Oeste Ltda', 'Rep. Centro-Oeste', 1)");
  c.Execute("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA) "
            "VALUES (8710, 8710, 'Representações Centro-Oeste Ltda', 'Rep. Centro-Oeste')");
  // A client of the second agent only: the weight mode lists it too.
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA) "
            "VALUES (8711, 8711, 'Boutique de Carnes Oeste Ltda', 'Boutique Oeste', 1)");
  c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, TIPO_PESSOA, RAZAO_SOCIAL, NOME_FANTAZIA, "
            "CIDADE, UF, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (8711, 8711, 'J', 'Boutique de Carnes Oeste Ltda', "
            "'Boutique Oeste', 'Campo Grande', 'MS', 1)");
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES "
            "(87111, 8711, 'FA', 'nfe8711@cliente.com.br'), (87112, 8711, 'FI', 'financeiro8711@cliente.com.br')");
  c.Execute("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (8711, 8710)");
}

// Lays the base rows (products, carrier, vehicle, parameters, the first load lists, orders and
// invoices) and then calls the other steps, which build on them in a fixed order. Many inserts are
// plain, so the numbers have to be free and a second run would repeat them. hoje is read once here
// and handed on; SeedFaturamentoRomaneios reads it itself.
void SeedBilling(db::Connection& c, const std::string& user, const std::string& senhaSupervisor) {
  const double hoje = Hoje(c);

  c.ExecuteWith("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT UPPER(:u), 2 FROM DUAL "
                "WHERE NOT EXISTS (SELECT 1 FROM TALVO.EMPRESA_USUARIO WHERE USERNAME = UPPER(:u) AND CODIGO_EMPRESA = 2)",
                {{"u", user}});

  struct Produto { int seq; const char* codigo; const char* desc; const char* unidade; const char* tipo; const char* ncm; };
  const Produto produtos[] = {
      {1001, "1001", "Carcaça bovina resfriada", "KG", "P", "02011000"},
      {1002, "1002", "Traseiro bovino resfriado", "KG", "P", "02012020"},
      {1003, "1003", "Dianteiro bovino resfriado", "KG", "P", "02012010"},
      {2001, "2001", "Picanha bovina congelada embalada a vácuo", "CX", "P", "02023000"},
      {3001, "3001", "Miúdos bovinos congelados", "CX", "U", "02062900"},
  };
  for (const auto& p : produtos)
    c.ExecuteWith("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, "
                  "TIPO_UNIDADE_MEDIDA, NCM, ATIVO) VALUES (:s, :c, :d, :u, :t, :n, 1)",
                  {{"s", p.seq}, {"c", p.codigo}, {"d", p.desc}, {"u", p.unidade}, {"t", p.tipo}, {"n", p.ncm}});

  // Added only when missing, so an existing species 1 or 2 keeps its description and type.
  c.Execute("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) SELECT 1, "
            "'Cobrança simples', 'CO' FROM DUAL "
            "WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 1)");
  c.Execute("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) SELECT 2, "
            "'Duplicata em carteira', 'CA' FROM DUAL "
            "WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 2)");
  for (const char* m : {"0, 'Contratação do Frete por conta do Remetente (CIF)'",
                        "1, 'Contratação do Frete por conta do Destinatário (FOB)'",
                        "2, 'Contratação do Frete por conta de Terceiros'", "9, 'Sem Ocorrência de Transporte'"})
    c.Execute(std::string("INSERT INTO TALVO_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (") +
              m + ")");
  // The carrier starts without entity, town or person type; SeedExpedicaoManual and
  // SeedNotasOstreliaFenzolas add these later by UPDATE on key 1.
  c.Execute("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, "
            "GERAR_CONHECIMENTO_TRANSPORTE, MDFE_GERAR, GERA_MDFE_AUTOMATICO, TIPO_TRANSPORTADOR) "
            "VALUES (1, 'Transportes Rota Pantanal Ltda', '66777888000181', 0, 1, 1, 'ETC')");
  c.Execute("INSERT INTO TALVO_FRO.MARCA (CODIGO_MARCA, DESCRICAO) VALUES (1, 'VOLVO')");
  // Vehicle 1 needs brand 1, inserted above, and gets its fleet type in SeedFreteRomaneio and its
  // default driver in SeedExpedicaoManual.
  c.Execute("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, CODIGO_MARCA, NUMERO_PLACA, UF_PLACA, "
            "CAPACIDADE_CARGA, CONDICAO_EQUIPAMENTO, ATIVO_INATIVO) "
            "VALUES (1, 'Volvo FH 540 frigorífico', 1, 'QAZ2E45', 'MS', 27000, 'P', 'A')");

  // Company 1 controls its billing dates; the search runs when the screen
  // opens (no automatic refresh), so the list shows at once.
  for (int empresa : {1, 2})
    c.ExecuteWith("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA) SELECT :e FROM DUAL "
                  "WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :e)",
                  {{"e", empresa}});
  c.ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = 1, DATA_INICIO_CONTROLE_FAT = :d, "
                "PESQUISA_AUTOMATICA_ROMANEIO = 0, TIPO_NOME_CLIENTE = 'R', VERSAO_XML_NFE = '4.00', "
                "EXPEDICAO_MANUAL_SIMPLIFICADA = 0 WHERE CODIGO_EMPRESA = 1",
                {{"d", hoje - 30}});
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = 0, PESQUISA_AUTOMATICA_ROMANEIO = 0, "
            "TIPO_NOME_CLIENTE = 'F' WHERE CODIGO_EMPRESA = 2");

  // Billing dates of company 1: yesterday closed, today open, tomorrow prepared.
  struct Controle { int id; double dia; const char* situacao; bool aberto; bool fechado; };
  // aberto and fechado decide which signatures a date has. Yesterday has both opening and closing,
  // today only the opening, tomorrow neither; the missing ones are bound as NULL.
  const Controle controles[] = {{1, hoje - 1, "F", true, true}, {2, hoje, "A", true, false}, {3, hoje + 1, "P", false, false}};
  for (const auto& k : controles)
    c.ExecuteWith("INSERT INTO TALVO_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
                  "DATA_FATURAMENTO, SITUACAO, USUARIO_ABERTURA, DATA_ABERTURA, USUARIO_FECHAMENTO, DATA_FECHAMENTO) "
                  "VALUES (:i, 1, :d, :s, :ua, :da, :uf, :df)",
                  {{"i", k.id}, {"d", k.dia}, {"s", k.situacao}, {"ua", Texto(k.aberto ? "SUPERVISOR" : nullptr)},
                   {"da", k.aberto ? db::Value(NaHora(c, k.dia, 7.0)) : db::Value()},
                   {"uf", Texto(k.fechado ? "SUPERVISOR" : nullptr)},
                   {"df", k.fechado ? db::Value(NaHora(c, k.dia, 19.5)) : db::Value()}});

  // Clients: the registry's first three, or our own when it has none.
  std::vector<int> clientes;
  {
    // The size is tested before Step, so the loop stops at three without fetching a fourth row. A
    // registry with one or two clients gives a shorter list, which is filled up below by repeating
    // the first.
    auto st = c.Prepare("SELECT CODIGO_CLIENTE FROM TALVO_FIN.CLIENTE ORDER BY CODIGO_CLIENTE");
    while (clientes.size() < 3 && st.Step()) clientes.push_back(static_cast<int>(st.Column(0).AsInteger()));
  }
  // Only a registry without any client gets clients of its own, 200 to 202. Together with the
  // fill-up loop that follows, this leaves at least three entries, so clientes[1] and clientes[2]
  // can be indexed directly from then on.
  if (clientes.empty()) {
    const char* nomes[] = {"Supermercado Boa Compra Ltda", "Açougue Dois Irmãos ME",
                           "Distribuidora de Carnes Pantanal S/A"};
    for (int i = 0; i < 3; ++i) {
      c.ExecuteWith("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CIDADE, UF) "
                    "VALUES (:c, :n, :n, 'Campo Grande', 'MS')",
                    {{"c", 200 + i}, {"n", nomes[i]}});
      clientes.push_back(200 + i);
    }
  }
  while (clientes.size() < 3) clientes.push_back(clientes.front());

  // Load list 7 names 6 as its master and has the same vehicle and seal; load list 1 has neither
  // plate nor seal. 11 and 12 are of company 2. Numbers from 13 on are used by the other steps.
  const Romaneio romaneios[] = {
      {1, 1, nullptr, nullptr, nullptr, 0, "Aguardando placa e lacre"},
      {2, 1, "QAZ2E45", "MS", "000481", 0, "Pronto para faturar"},
      {3, 1, "BRA2E19", "MS", "000482", 0, "Notas em processamento"},
      {4, 1, "QAZ2E45", "MS", "000483", 0, "Autorizado com MDF-e"},
      {5, 1, "RTA1B22", "MS", "000484", 0, "Autorizado, MDF-e a gerar"},
      {6, 1, "QAZ2E45", "MS", "000485", 0, "Romaneio mestre"},
      {7, 1, "QAZ2E45", "MS", "000485", 6, "Filho do romaneio 6"},
      {8, 1, "BRA2E19", "MS", "000486", 0, "Nota devolvida pelo cliente"},
      {11, 2, "AGR3C44", "MS", "000901", 0, "Entrega Fazenda Santa Rita"},
      {12, 2, "AGR3C44", "MS", "000902", 0, "Entrega Fazenda Boa Esperança"},
  };
  for (const auto& r : romaneios) {
    // The plate alone decides: with one, carrier 1, vehicle 1, its description and a driver are
    // bound; without one all of them are NULL, as for load list 1.
    const bool transporte = r.placa != nullptr;
    // 8 + seq % 5 spreads the times over the day: 10 for load list 2 and 9 for load list 6. All
    // are inserted in situation 'A', also those whose orders are billed.
    c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_ROMANEIO_MESTRE, CODIGO_EMPRESA, DATA, "
                  "SITUACAO, OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, CODIGO_VEICULO, "
                  "VEICULO_DESCRICAO, PLACA_VEICULO, UF_PLACA, NUMERO_LACRE, MOTORISTA_NOME, VALOR_FRETE, "
                  "USUARIO_INCLUSAO, DATA_INCLUSAO) "
                  "VALUES (:s, :m, :e, :d, 'A', :o, :t, 0, :v, :vd, :p, :u, :l, :mn, :vf, UPPER(:usr), :d)",
                  // The carrier's freight as the load-list detail sums it from the orders, which pay the
                  // carrier nothing yet: opening the detail changes nothing. Those of load lists 2, 6 and 7 were closed.
                  {{"s", r.seq}, {"m", r.mestre ? db::Value(r.mestre) : db::Value()}, {"e", r.empresa},
                   {"vf", r.seq == 2 || r.seq == 6 || r.seq == 7 ? 0.08 : 0.0},
                   {"d", NaHora(c, hoje, 8 + r.seq % 5)}, {"o", r.observacao},
                   {"t", transporte ? db::Value(1) : db::Value()}, {"v", transporte ? db::Value(1) : db::Value()},
                   {"vd", Texto(transporte ? "Volvo FH 540 frigorífico" : nullptr)}, {"p", Texto(r.placa)},
                   {"u", Texto(r.uf)}, {"l", Texto(r.lacre)},
                   {"mn", Texto(transporte ? "JOSÉ CARLOS PEREIRA" : nullptr)}, {"usr", user}});
  }

  // Load lists 2, 6 and 7 are ready to bill: company 1 closes the freight at billing, and a sealed
  // load list cannot close it any more, so their carrier's freight (modality 0, by the sender) was
  // closed when the truck was loaded, before the seal.
  c.ExecuteWith("UPDATE TALVO_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = :d, USUARIO_FECHAMENTO_FRETE = UPPER(:u) "
                "WHERE SEQUENCIAL_ROMANEIO IN (2, 6, 7)",
                {{"d", NaHora(c, hoje, 8.5)}, {"u", user}});

  // Situation 'F' orders are the billed ones and each has a row in the invoice table below; 'A'
  // orders have none. Load lists 1, 2, 6 and 7 therefore hold only unbilled orders.
  const Pedido pedidos[] = {
      {2101, 1, "A", 1001, 1200, 21.90}, {2102, 1, "A", 1002, 800, 27.50},
      {2103, 2, "A", 2001, 60, 89.90},   {2104, 2, "A", 1003, 950, 18.40},
      {2105, 3, "F", 1001, 1500, 21.90}, {2106, 3, "F", 3001, 40, 12.00},  {2107, 3, "F", 1002, 700, 27.50},
      {2108, 4, "F", 1001, 1300, 21.90}, {2109, 4, "F", 2001, 80, 89.90},
      {2110, 5, "F", 1003, 900, 18.40},  {2111, 5, "F", 1002, 600, 27.50},  {2112, 5, "F", 1001, 500, 21.90},
      {2113, 6, "A", 1001, 1100, 21.90}, {2114, 7, "A", 1002, 650, 27.50},
      {2115, 8, "F", 1001, 1000, 21.90},
      {2116, 11, "F", 1003, 400, 18.40}, {2117, 11, "F", 3001, 25, 12.00},
      {2118, 12, "F", 1001, 700, 21.90},
  };
  // Running position of the order; it spreads the clients, the loading order and the collection
  // species without columns for them in the table.
  int n = 0;
  for (const auto& p : pedidos) {
    // Load lists 11 and 12 are the only ones of company 2 in this array, so the number is enough
    // to tell the company. An order on a lower number would be given to company 1.
    const int empresa = p.romaneio >= 11 ? 2 : 1;
    const double total = std::round(p.quantidade * p.preco * 100) / 100;
    // With n = 2, order 2103 takes the third client, loading order 3 and species 1; with n = 3,
    // order 2104 takes the first client, loading order 1 and species 2. The cycle runs over all
    // orders, not within each load list.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, CODIGO_MODALIDADE_FRETE, VALOR_TOTAL, "
                  "OBSERVACAO_NOTA) VALUES (:s, :e, :s, :c, :d, :d + 1, :sit, 1, :r, :o, 1, :esp, 0, :v, :obs)",
                  {{"s", p.seq}, {"e", empresa}, {"c", clientes[static_cast<size_t>(n % 3)]}, {"d", hoje - 2},
                   {"sit", p.situacao}, {"r", p.romaneio}, {"o", n % 3 + 1}, {"esp", n % 2 ? 2 : 1}, {"v", total},
                   {"obs", Texto(p.seq == 2103 ? "Entregar até as 10h; doca 3" : nullptr)}});
    // One item per order under the same key, shipped and billed in full: all five quantity columns
    // take the ordered quantity.
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                  "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, "
                  "VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO) VALUES (:s, :s, :p, :q, :q, :q, :q, :q, :v, :t, 1)",
                  {{"s", p.seq}, {"p", p.produto}, {"q", p.quantidade}, {"v", p.preco}, {"t", total}});
    ++n;
  }
  // The sealed load lists 6 and 7 got their cargo type and route's postcodes when they were loaded
  // (as the detail fills them: the company's, whose address the demo's documents give later, and the
  // first delivery's), so looking at them changes nothing.
  for (int seq : {6, 7}) {
    const db::Value inicio("79108000");
    // The first delivery is the one with the lowest loading order, where a missing one counts as 0
    // and the order key settles ties. Postcodes pass through SO_NUMERO before they are stored.
    const db::Value fim = c.QueryValue(
        "SELECT TALVO.SO_NUMERO(C.CEP) FROM TALVO_VEN.PEDIDO P JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
        " WHERE P.SEQUENCIAL_ROMANEIO = :r ORDER BY NVL(P.ORDEM_CARREGAMENTO, 0), P.SEQUENCIAL_PEDIDO LIMIT 1",
        {{"r", seq}});
    c.ExecuteWith("UPDATE TALVO_VEN.ROMANEIO SET TIPO_CARGA = '03', CEP_INICIAL = :i, CEP_FINAL = :f "
                  "WHERE SEQUENCIAL_ROMANEIO = :r",
                  {{"i", inicio}, {"f", fim}, {"r", seq}});
  }

  // Invoices: every tile of the status panel gets one of today's.
  const Nota notas[] = {
      {2001, 2105, "G", "P", 1, 0},  // Processamento
      {2002, 2106, "G", "D", 1, 0},  // Digitação
      {2003, 2107, "I", "A", 1, 0},  // Autorizadas
      {2004, 2108, "G", "P", 4, 1},  // Anteriores: yesterday's contingency still processing
      {2005, 2109, "R", "G", 1, 0},  // Denegadas
      {2006, 2110, "I", "A", 1, 0},
      {2007, 2111, "C", "C", 1, 0},  // Canceladas
      {2008, 2112, "G", "P", 2, 0},  // Contingências
      {2009, 2115, "I", "A", 1, 0},  // returned: its load list is hidden
      {2010, 2116, "I", "A", 1, 1},
      {2011, 2117, "G", "A", 1, 1},
      {2012, 2118, "I", "A", 1, 1},
  };
  for (const auto& k : notas) {
    // Orders from 2116 on are those of load lists 11 and 12. The test has to agree with the one on
    // p.romaneio above, or invoice and order would be of different companies.
    const int empresa = k.pedido >= 2116 ? 2 : 1;
    // diasAntes moves the date back; this one date is used for issue, exit, creation and the month
    // in the access key.
    const double saida = hoje - k.diasAntes;
    const std::string numero = std::to_string(k.seq + 5000);
    // The 44-digit access key of the note's own company, month of issue and emission form, with a
    // numeric code other than its number (the authority refuses one equal to it).
    const std::string aamm = c.QueryValue("SELECT TO_CHAR(:d, 'YYMM') FROM DUAL", {{"d", saida, true}}).AsString();
    // CNPJ first, CGC when that is empty, since the company's number may stand in either column.
    const std::string cnpj =
        c.QueryValue("SELECT NVL(CNPJ, CGC) FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :e", {{"e", empresa}})
            .AsString();
    // Spreads the code over eight digits and depends on seq alone, so it is the same in each
    // build. For seq 2001: 7001 x 7919 = 55440919 plus 2001 x 104729 = 209562729 makes 265003648,
    // whose last eight digits are 65003648; the invoice number is 7001.
    const int64_t codigo = (static_cast<int64_t>(k.seq + 5000) * 7919 + k.seq * 104729) % 100000000;
    // The emission form is part of the key, so invoice 2008 with form 2 and 2004 with form 4 get
    // keys that differ there from the others' form 1.
    const std::string chave =
        packages::ChaveAcessoNfe("50", aamm, cnpj, 55, 1, k.seq + 5000, k.forma, codigo);
    c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
                  "NUMERO_DOCUMENTO, SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, CHAVE_ACESSO, "
                  "DATA_EMISSAO) VALUES (:s, :e, :s, :n, '1', '55', :sit, :f, :ch, :d)",
                  {{"s", k.seq}, {"e", empresa}, {"n", k.seq + 5000}, {"sit", k.situacaoNFe}, {"f", k.forma},
                   {"ch", chave},
                   {"d", saida}});
    // Client, load list and value come from the order by SELECT, so they cannot differ from it.
    // The number is seq + 5000 and the document kind 'NFE', which keeps these numbers out of
    // ContadoresNotaAcimaDasNotas, as it reads 'NF' only.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                  "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, ORIGEM, VALOR_TOTAL, ID_NOTA_FISCAL, USUARIO_CRIACAO, "
                  "DATA_CRIACAO) SELECT :s, :e, :n, '1', 'NFE', :d, :d, P.CODIGO_CLIENTE, P.SEQUENCIAL_ROMANEIO, "
                  "P.SEQUENCIAL_PEDIDO, 1, :sit, 'A', P.VALOR_TOTAL, :s, UPPER(:u), :d FROM TALVO_VEN.PEDIDO P "
                  "WHERE P.SEQUENCIAL_PEDIDO = :p",
                  {{"s", k.seq}, {"e", empresa}, {"n", k.seq + 5000}, {"d", saida}, {"sit", k.situacao},
                   {"u", user}, {"p", k.pedido}});
  }
  // Load list 3's invoices carry their order's item, billed whole: the delivery receipts and the
  // certificates list it, and the products total is the invoice's.
  c.Execute("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
            "SEQUENCIAL_PRODUTO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, "
            "TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, TOTAL_ITEM) "
            "SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.SEQUENCIAL_NOTA_SAIDA, IP.SEQUENCIAL_PRODUTO, IP.SEQUENCIAL_ITEM_PEDIDO, "
            "'5101', '000', 'P', IP.QUANTIDADE, IP.QUANTIDADE, IP.VALOR_UNITARIO, 0, IP.VALOR_TOTAL_PRODUTO "
            "FROM TALVO_MAT.NOTA_SAIDA NS JOIN TALVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
            "WHERE NS.SEQUENCIAL_ROMANEIO = 3");
  // These invoices were inserted without a products total. With one item each and neither freight
  // nor discount, it equals the invoice's value.
  c.Execute("UPDATE TALVO_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = VALOR_TOTAL WHERE SEQUENCIAL_ROMANEIO = 3");
  // The return note covers invoice 2009 in full: order 2115 is 1000 x 21.90 = 21900. It is dated
  // today, like the invoice.
  c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
                "NOTA_DEVOLUCAO, SERIE, DATA_EMISSAO, VALOR_TOTAL) VALUES (1, 2009, 1, 7009, '1', :d, 21900)",
                {{"d", hoje}});

  // Cargo manifests: load list 4 has an authorised one, load list 5 none yet.
  c.ExecuteWith("INSERT INTO TALVO_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SERIE, "
                "SITUACAO_MDFE, FORMA_EMISSAO, DATA_EMISSAO, EMITENTE, TOTAL_VALOR_MERCADORIA_TRANSP, TOTAL_PESO_BRUTO_CARGA, TIPO_TRANSPORTADOR) "
                "VALUES (1, 1, 4, 312, '1', 'A', 1, :d, 'Frigorífico Serra Azul Ltda', 35660.00, 1380, 'ETC')",
                {{"d", NaHora(c, hoje, 10.8)}});

  SeedManifestosEmissao(c, user, hoje);
  // Goes before the next steps: it inserts the carrier's entity 9801 and points carrier 1 at it,
  // and it creates agent 9901 and commission type 9901, used further down.
  SeedExpedicaoManual(c, user, hoje, clientes, senhaSupervisor);
  // Creates company 4 and the delivery sectors, on which the freight step after it builds. It
  // takes the first client and changes that client's limits.
  SeedDetalheRomaneio(c, user, hoje, clientes.front());
  SeedFreteRomaneio(c, user, hoje);
  // Writes the XML of the authorised documents and creates payment condition 901 and ICMS group
  // 901. The steps below that mention either number depend on this call.
  SeedFaturamentoRomaneios(c);
  // Copies the XML written by the call before it, so the two must not be swapped.
  SeedPesagemDivergente(c, user, hoje);
  // Its authorised document 9302 comes after the XML was written and copied, so it stays without
  // XML and file text.
  SeedArmazemRemessa(c, hoje);
  // Creates client 9066 and the invoice counter of company 1 and gives category 1 its series;
  // SeedNotasOstreliaFenzolas needs client 9066 again.
  SeedNotasFaturadas(c, user, hoje, clientes);
  SeedBoletosLaser(c, user, hoje, clientes[1]);
  SeedEditorNotaSaida(c, user, hoje, clientes);
  SeedReceituarios(c, user, hoje, clientes.front());
  // Creates company 16, to which SeedDistribuicaoMarchant at the end adds a merchant order.
  SeedNotasOstreliaFenzolas(c, user, hoje, clientes);
  SeedNotasKalumboBralmira(c, user, hoje, clientes);
  SeedNotasOutroRamo(c, user, hoje, clientes);
  SeedDistribuicaoMarchant(c, user, hoje);
}

// Meant to run once the invoices are in place: it lifts each company's counter to its highest
// invoice number and never lowers one. Only kind 'NF' counts, and invoices in situation 'G' are
// left out.
void ContadoresNotaAcimaDasNotas(db::Connection& c) {
  std::vector<std::pair<int64_t, int64_t>> maiores;
  // NVL lets an invoice with no situation count, which a plain comparison with 'G' would drop,
  // since NULL <> 'G' is not true. A company with no such invoice does not appear in the result
  // and its counter is not touched.
  db::Statement st = c.Prepare(
      "SELECT CODIGO_EMPRESA, MAX(NOTA_SAIDA) FROM TALVO_MAT.NOTA_SAIDA"
      " WHERE ESPECIE = 'NF' AND NVL(SITUACAO, '-') <> 'G' AND NOTA_SAIDA IS NOT NULL GROUP BY CODIGO_EMPRESA");
  while (st.Step()) maiores.push_back({st.Column(0).AsInteger(), st.Column(1).AsInteger()});
  // Ends the read before the writes begin; the numbers wanted are already in maiores.
  st.Reset();
  // A result of 0 changed rows means the company has no counter yet, so one is inserted. GREATEST
  // keeps a counter that is already higher: company 1 at 4212 with a highest number of 4212 stays
  // as it is, while company 2, with invoice 7051 and no counter from the steps above, gets a row
  // with 7051.
  for (const auto& [empresa, numero] : maiores)
    if (c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = GREATEST(NVL(SEQUENCIA_NOTA, 0), :n)"
                      " WHERE CODIGO_EMPRESA = :e",
                      {{"n", numero}, {"e", empresa}}) == 0)
      c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (:e, :n)",
                    {{"n", numero}, {"e", empresa}});
}

}  // namespace database::demo
