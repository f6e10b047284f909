// Load lists, orders, invoices and the billing-date control of the demo,
// dated from the day the demo is built. Company 1 ("FRIG") bills with the
// billing-date control on and today's date open; its load lists cover every
// situation, a master with its child, one hidden by a returned invoice, and
// invoices in every state the status panel counts. Company 2 ("AGRI") has
// billed load lists for the delivery order.
#include <cmath>
#include <string>
#include <vector>

#include "database/demo/DemoParts.h"

namespace database::demo {

namespace {

struct Romaneio {
  int seq;
  int empresa;
  const char* placa;
  const char* uf;
  const char* lacre;
  int mestre;  // 0: none
  const char* observacao;
};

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
  int seq;
  int pedido;
  const char* situacao;
  const char* situacaoNFe;
  int forma;
  int diasAntes;
};

db::Value Texto(const char* s) { return s ? db::Value(std::string(s)) : db::Value(); }

}  // namespace

void SeedBilling(db::Connection& c, const std::string& user) {
  const double hoje = std::floor(c.SysDate());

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
  c.Execute("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, "
            "GERAR_CONHECIMENTO_TRANSPORTE, MDFE_GERAR, GERA_MDFE_AUTOMATICO, TIPO_TRANSPORTADOR) "
            "VALUES (1, 'Transportes Rota Pantanal Ltda', '66777888000136', 0, 1, 1, 'ETC')");
  c.Execute("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, UF_PLACA, CAPACIDADE_CARGA, "
            "CONDICAO_EQUIPAMENTO, ATIVO_INATIVO) VALUES (1, 'Volvo FH 540 frigorífico', 'QAZ2E45', 'MS', 27000, 'P', 'A')");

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
  const Controle controles[] = {{1, hoje - 1, "F", true, true}, {2, hoje, "A", true, false}, {3, hoje + 1, "P", false, false}};
  for (const auto& k : controles)
    c.ExecuteWith("INSERT INTO TALVO_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
                  "DATA_FATURAMENTO, SITUACAO, USUARIO_ABERTURA, DATA_ABERTURA, USUARIO_FECHAMENTO, DATA_FECHAMENTO) "
                  "VALUES (:i, 1, :d, :s, :ua, :da, :uf, :df)",
                  {{"i", k.id}, {"d", k.dia}, {"s", k.situacao}, {"ua", Texto(k.aberto ? "SUPERVISOR" : nullptr)},
                   {"da", k.aberto ? db::Value(k.dia + 7.0 / 24) : db::Value()},
                   {"uf", Texto(k.fechado ? "SUPERVISOR" : nullptr)},
                   {"df", k.fechado ? db::Value(k.dia + 19.5 / 24) : db::Value()}});

  // Clients: the registry's first three, or our own when it has none.
  std::vector<int> clientes;
  {
    auto st = c.Prepare("SELECT CODIGO_CLIENTE FROM TALVO_FIN.CLIENTE ORDER BY CODIGO_CLIENTE");
    while (clientes.size() < 3 && st.Step()) clientes.push_back(static_cast<int>(st.Column(0).AsInteger()));
  }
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

  const Romaneio romaneios[] = {
      {1, 1, nullptr, nullptr, nullptr, 0, "Aguardando placa e lacre"},
      {2, 1, "QAZ2E45", "MS", "000481", 0, "Pronto para faturar"},
      {3, 1, "BRA2E19", "MS", "000482", 0, "Notas em processamento"},
      {4, 1, "QAZ2E45", "MS", "000483", 0, "Autorizado com MDF-e"},
      {5, 1, "RTA1B22", "MS", "000484", 0, "Autorizado, MDF-e a gerar"},
      {6, 1, "QAZ2E45", "MS", "000485", 0, "Romaneio mestre"},
      {7, 1, "QAZ2E45", "MS", "000485", 6, "Filho do romaneio 6"},
      {8, 1, "BRA2E19", "MS", "000486", 0, "Nota devolvida (oculto)"},
      {11, 2, "AGR3C44", "MS", "000901", 0, "Entrega Fazenda Santa Rita"},
      {12, 2, "AGR3C44", "MS", "000902", 0, "Entrega Fazenda Boa Esperança"},
  };
  for (const auto& r : romaneios) {
    const bool transporte = r.placa != nullptr;
    c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_ROMANEIO_MESTRE, CODIGO_EMPRESA, DATA, "
                  "SITUACAO, OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, CODIGO_VEICULO, "
                  "VEICULO_DESCRICAO, PLACA_VEICULO, UF_PLACA, NUMERO_LACRE, MOTORISTA_NOME, VALOR_FRETE, "
                  "USUARIO_INCLUSAO, DATA_INCLUSAO) "
                  "VALUES (:s, :m, :e, :d, 'A', :o, :t, 0, :v, :vd, :p, :u, :l, :mn, 0.08, UPPER(:usr), :d)",
                  {{"s", r.seq}, {"m", r.mestre ? db::Value(r.mestre) : db::Value()}, {"e", r.empresa},
                   {"d", hoje + (8 + r.seq % 5) / 24.0}, {"o", r.observacao},
                   {"t", transporte ? db::Value(1) : db::Value()}, {"v", transporte ? db::Value(1) : db::Value()},
                   {"vd", Texto(transporte ? "Volvo FH 540 frigorífico" : nullptr)}, {"p", Texto(r.placa)},
                   {"u", Texto(r.uf)}, {"l", Texto(r.lacre)},
                   {"mn", Texto(transporte ? "JOSÉ CARLOS PEREIRA" : nullptr)}, {"usr", user}});
  }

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
  int n = 0;
  for (const auto& p : pedidos) {
    const int empresa = p.romaneio >= 11 ? 2 : 1;
    const double total = std::round(p.quantidade * p.preco * 100) / 100;
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, CODIGO_MODALIDADE_FRETE, VALOR_TOTAL, "
                  "OBSERVACAO_NOTA) VALUES (:s, :e, :s, :c, :d, :d + 1, :sit, 1, :r, :o, 1, :esp, 0, :v, :obs)",
                  {{"s", p.seq}, {"e", empresa}, {"c", clientes[static_cast<size_t>(n % 3)]}, {"d", hoje - 2},
                   {"sit", p.situacao}, {"r", p.romaneio}, {"o", n % 3 + 1}, {"esp", n % 2 ? 2 : 1}, {"v", total},
                   {"obs", Texto(p.seq == 2103 ? "Entregar até as 10h; doca 3" : nullptr)}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                  "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, "
                  "VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO) VALUES (:s, :s, :p, :q, :q, :q, :q, :q, :v, :t, 1)",
                  {{"s", p.seq}, {"p", p.produto}, {"q", p.quantidade}, {"v", p.preco}, {"t", total}});
    ++n;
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
    const int empresa = k.pedido >= 2116 ? 2 : 1;
    const double saida = hoje - k.diasAntes;
    const std::string numero = std::to_string(k.seq + 5000);
    c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
                  "NUMERO_DOCUMENTO, SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, CHAVE_ACESSO, "
                  "DATA_EMISSAO) VALUES (:s, :e, :s, :n, '1', '55', :sit, :f, :ch, :d)",
                  {{"s", k.seq}, {"e", empresa}, {"n", k.seq + 5000}, {"sit", k.situacaoNFe}, {"f", k.forma},
                   {"ch", "502612112223330001815500100000" + numero + "10000" + numero.substr(0, 3)},
                   {"d", saida}});
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                  "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, ORIGEM, VALOR_TOTAL, ID_NOTA_FISCAL, USUARIO_CRIACAO, "
                  "DATA_CRIACAO) SELECT :s, :e, :n, '1', 'NFE', :d, :d, P.CODIGO_CLIENTE, P.SEQUENCIAL_ROMANEIO, "
                  "P.SEQUENCIAL_PEDIDO, 1, :sit, 'A', P.VALOR_TOTAL, :s, UPPER(:u), :d FROM TALVO_VEN.PEDIDO P "
                  "WHERE P.SEQUENCIAL_PEDIDO = :p",
                  {{"s", k.seq}, {"e", empresa}, {"n", k.seq + 5000}, {"d", saida}, {"sit", k.situacao},
                   {"u", user}, {"p", k.pedido}});
  }
  c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
                "NOTA_DEVOLUCAO, SERIE, DATA_EMISSAO, VALOR_TOTAL) VALUES (1, 2009, 1, 7009, '1', :d, 21900)",
                {{"d", hoje}});

  // Cargo manifests: load list 4 has an authorised one, load list 5 none yet.
  c.ExecuteWith("INSERT INTO TALVO_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SERIE_MDFE, "
                "SITUACAO_MDFE, FORMA_EMISSAO, DATA_EMISSAO, EMITENTE, VALOR_TOTAL, PESO_TOTAL, TIPO_TRANSPORTADOR) "
                "VALUES (1, 1, 4, 312, '1', 'A', 1, :d, 'Frigorífico Serra Azul Ltda', 35660.00, 1380, 'ETC')",
                {{"d", hoje + 0.45}});
}

}  // namespace database::demo
