// Company 1's purchase invoices ("Módulos" → "Notas Entrada"): the categories of entry a
// meat-packer uses (plain purchase, a return the company prints, CT-e freight, import, price
// complement, expense contract, fixed assets, an inactive one and one restricted to the
// supervisor), suppliers (one of an inactive entity, two branches sharing a CNPJ, a rural
// producer with his property, a carrier and a foreign supplier), the fiscal models with their
// series' format, the states' tax-office codes, and invoices in every situation over the last
// 60 days: cleared divergences, an invoice imported from the supplier's XML with its key and
// manifestation history, a return the company issued itself, one with a delivered purchase
// order (which cannot be deleted) and one older than the list's period.
#include <string>

#include "database/demo/DemoParts.h"
#include "database/packages/Faturamento.h"

namespace database::demo {

namespace {

constexpr int kEmpresa = 1;

std::string Chave(const std::string& uf, double data, db::Connection& c, const std::string& cnpj, int modelo,
                  int serie, int64_t numero) {
  const std::string aamm = c.QueryValue("SELECT TO_CHAR(:d, 'YYMM') FROM DUAL", {db::Param{"d", db::Value(data), true}})
                               .AsString();
  return packages::ChaveAcessoNfe(uf, aamm, cnpj, modelo, serie, numero, 1, (numero * 7919) % 100000000);
}

}  // namespace

void SeedNotasEntrada(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  const auto data = [](double d) { return db::Param{"d", db::Value(d), true}; };

  // The states' tax-office codes: the first two digits of an access key.
  const struct {
    const char* uf;
    const char* nome;
    int codigo;
  } estados[] = {{"MS", "Mato Grosso do Sul", 50}, {"SP", "São Paulo", 35}, {"PR", "Paraná", 41},
                 {"MT", "Mato Grosso", 51},        {"GO", "Goiás", 52},     {"MG", "Minas Gerais", 31},
                 {"RS", "Rio Grande do Sul", 43},  {"SC", "Santa Catarina", 42}, {"RJ", "Rio de Janeiro", 33}};
  for (const auto& e : estados) {
    c.ExecuteWith("INSERT INTO TALVO_MAT.ESTADO (UF, NOME) SELECT :u, :n FROM DUAL"
                  " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.ESTADO WHERE UF = :u)",
                  {{"u", e.uf}, {"n", e.nome}});
    c.ExecuteWith("UPDATE TALVO_MAT.ESTADO SET CODIGO_ORGAO_SEFAZ = :c WHERE UF = :u", {{"c", e.codigo}, {"u", e.uf}});
  }

  // Fiscal models with the format of their series.
  c.Execute("INSERT INTO TALVO_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO,"
            " FORMATO_SERIE) VALUES"
            " (1301, '55', 'Nota Fiscal Eletrônica', 1, '999'), (1302, '57', 'Conhecimento de Transporte Eletrônico', 1, '999'),"
            " (1303, '01', 'Nota Fiscal modelo 1/1A', 0, 'A'), (1304, '04', 'Nota Fiscal de Produtor', 0, '999'),"
            " (1305, '06', 'Nota Fiscal/Conta de Energia Elétrica', 0, 'A'),"
            " (1306, '67', 'Conhecimento de Transporte Eletrônico para Outros Serviços', 1, '999')");

  // Categories of entry; the restricted one is the supervisor's alone.
  c.Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
            " IMPRIME_NOTA_DEVOLUCAO, FRETE, IMPORTACAO, NOTA_COMPLEMENTO, CONTRATO_DESPESA, CONTROLE_ATIVO, CREDITO_CIAP,"
            " UTILIZA_PERMISSAO_USUARIO, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_TITULO_PAGAR, ID_MODELO_DOCUMENTO_EFD) VALUES"
            " (1301, 'Compra de insumos', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'S', 1, 1301),"
            " (1302, 'Devolução de venda emitida pela empresa', 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 'S', 0, 1301),"
            " (1303, 'Frete sobre compras (CT-e)', 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 'N', 1, 1302),"
            " (1304, 'Importação de embalagens', 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 'S', 1, 1301),"
            " (1305, 'Complemento de preço', 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 'N', 1, 1301),"
            " (1306, 'Contrato de manutenção', 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 'N', 1, 1301),"
            " (1307, 'Aquisição de imobilizado', 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 'N', 1, 1301),"
            " (1308, 'Compra de sal mineral (desativada)', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'S', 1, 1301),"
            " (1309, 'Compra de gado em pé (restrita)', 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 'S', 1, 1304)");
  c.Execute("INSERT INTO TALVO_MAT.CATEGORIA_ENTRADA_USUARIO (SEQUENCIAL_CATEGORIA_ENTRADA, USUARIO) VALUES (1309, 'SUPERVISOR')");
  c.Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, PERMITE_VARIAS_ORDENS_COMPRA,"
            " UTILIZA_CONSOLE_DIVERGENCIA) SELECT 1, 0, 1 FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA_PARAMETROS WHERE CODIGO_EMPRESA = 1)");

  // Suppliers and their entities: 13002's entity is inactive, 13003 and 13004 are two branches
  // under one CNPJ, 13005 a rural producer (a person) with his property.
  const struct {
    int codigo;
    const char* nome;
    const char* pessoa;
    const char* documento;
    const char* cidade;
    const char* uf;
    int ativa;
  } fornecedores[] = {
      {13001, "Agropecuária Boa Vista Ltda", "J", "04252011000110", "Campo Grande", "MS", 1},
      {13002, "Embalagens Pantanal Ltda", "J", "60746948000112", "Sorocaba", "SP", 0},
      {13003, "Sal Mineral Cerrado Ltda", "J", "31884527000150", "Dourados", "MS", 1},
      {13004, "Sal Mineral Cerrado Ltda - Filial Maracaju", "J", "31884527000150", "Maracaju", "MS", 1},
      {13005, "João Batista Ferreira", "F", "52998224725", "Sidrolândia", "MS", 1},
      {13006, "Transportes Rota do Boi Ltda", "J", "77331155000135", "Campo Grande", "MS", 1},
      {13007, "Global Packaging Corporation", "J", "591234567", "Miami", "EX", 1},  // its foreign tax number
  };
  for (const auto& f : fornecedores) {
    const db::Value documento = f.documento ? db::Value(std::string(f.documento)) : db::Value();
    c.ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, CIDADE, UF, ATIVA, CODIGO_ENTIDADE)"
                  " VALUES (:c, :n, :d, :cid, :uf, :a, :c)",
                  {{"c", f.codigo}, {"n", f.nome}, {"d", documento}, {"cid", f.cidade}, {"uf", f.uf}, {"a", f.ativa}});
    c.ExecuteWith("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, TIPO_PESSOA, CGC, RAZAO_SOCIAL,"
                  " CIDADE, UF, SITUACAO) VALUES (:c, :c, :p, :d, :n, :cid, :uf, 'A')",
                  {{"c", f.codigo}, {"p", f.pessoa}, {"d", documento}, {"n", f.nome}, {"cid", f.cidade}, {"uf", f.uf}});
  }
  c.Execute("INSERT INTO TALVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, CIDADE, UF,"
            " INSCRICAO_PRODUTOR) VALUES (13005, 13005, 'Fazenda Santa Luzia', 'Sidrolândia', 'MS', '283456781')");

  // The invoices: key, number, series, category, supplier (or client), model, days before today,
  // situation, total; the key only for the electronic models of the suppliers with a CNPJ.
  struct Nota {
    int seq;
    int numero;
    const char* serie;
    int categoria;
    int fornecedor;  // 0: the client below
    int modelo;
    int dias;
    const char* situacao;
    const char* valor;
    const char* especie;
  };
  const Nota notas[] = {
      {130001, 4512, "1", 1301, 13001, 1301, 2, "A", "18450.00", "NFE"},
      {130002, 881, "1", 1301, 13003, 1301, 5, "D", "7320.40", "NFE"},
      {130003, 882, "1", 1301, 13004, 1301, 9, "D", "6980.00", "NFE"},     // divergences cleared
      {130004, 215, "890", 1301, 13005, 1304, 12, "V", "96500.00", "NFP"},  // the producer's feed corn
      {130005, 4498, "1", 1301, 13001, 1301, 15, "O", "12210.75", "NFE"},
      {130006, 4471, "1", 1301, 13001, 1301, 20, "L", "9875.10", "NFE"},
      {130007, 30211, "1", 1303, 13006, 1302, 25, "F", "1840.00", "CTE"},
      {130008, 4460, "1", 1301, 13001, 1301, 30, "C", "5400.00", "NFE"},
      {130009, 4455, "1", 1301, 13001, 1301, 33, "R", "3120.00", "NFE"},
      {130010, 7781, "1", 1301, 13001, 1301, 3, "A", "22760.30", "NFE"},   // imported from its XML
      {130011, 0, "1", 1302, 0, 1301, 7, "A", "2318.60", "NFE"},           // a return the company issued
      {130012, 4520, "1", 1301, 13001, 1301, 1, "A", "8640.00", "NFE"},    // with a delivered purchase order
      {130013, 9120, "1", 1304, 13007, 1303, 40, "F", "48300.00", "NF"},
      {130014, 4513, "1", 1305, 13001, 1301, 1, "A", "615.00", "NFE"},     // complements 4512
      {130015, 318, "A", 1306, 13002, 1303, 45, "A", "2400.00", "NF"},
      {130016, 5541, "1", 1307, 13003, 1301, 50, "F", "38900.00", "NFE"},
      {130017, 219, "890", 1309, 13005, 1304, 4, "A", "87400.00", "NFP"},  // the supervisor's category
      {130018, 4388, "1", 1301, 13001, 1301, 75, "F", "10120.00", "NFE"},  // before the list's period
      {130019, 760, "1", 1308, 13003, 1301, 55, "F", "1290.00", "NFE"},
  };
  // The return's client and the number the company printed it under.
  const db::Value cliente = c.QueryValue("SELECT MIN(CODIGO_CLIENTE) FROM TALVO_FIN.CLIENTE");
  const int64_t devolucao = c.QueryValue("SELECT TALVO_MAT.GERAR_NUMERO_NFE(1, 'DS') FROM DUAL").AsInteger();
  for (const Nota& n : notas) {
    const double dia = hoje - n.dias;
    const int64_t numero = n.numero ? n.numero : devolucao;
    const bool eletronico = n.modelo == 1301 || n.modelo == 1302;
    std::string cnpj = n.fornecedor ? c.QueryValue("SELECT NVL(CGC, '') FROM TALVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR"
                                                   " = :f", {{"f", n.fornecedor}}).AsString()
                                    : std::string("11222333000181");
    const db::Value chave = eletronico && cnpj.size() == 14
                                ? db::Value(Chave("50", dia, c, cnpj, n.modelo == 1302 ? 57 : 55, std::atoi(n.serie), numero))
                                : db::Value();
    c.ExecuteWith(
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,"
        " SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_CLIENTE, CODIGO_INDICE, ORIGEM, CONFERIDA,"
        " DATA_EMISSAO, DATA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, CHAVE_ACESSO_NFE, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE,"
        " DESCONTOS, DESPESAS_ACESSORIAS, VALOR_IPI, SUBSTITUICAO_ICMS, VALOR_SERVICO, TIPO_FRETE, IMPORTADA,"
        " TIPO_DOCUMENTOS_RELACIONADOS, RATEIO_MANUAL, VOUCHER, VOUCHER_UTILIZADO, SENHA, USUARIO)"
        " VALUES (:s, :e, :n, :serie, :esp, :sit, :cat, :f, :cli, '1', :origem, 'N', :emissao, :d, :m, :k, :v, :v, 0,"
        " 0, 0, 0, 0, 0, 'C', 0, 'NE', 0, 0, 0, TALVO_MAT.SQ_SENHA_NOTA.NEXTVAL, UPPER(:u))",
        {{"s", n.seq}, {"e", kEmpresa}, {"n", numero}, {"serie", n.serie}, {"esp", n.especie}, {"sit", n.situacao},
         {"cat", n.categoria}, {"f", n.fornecedor ? db::Value(n.fornecedor) : db::Value()},
         {"cli", n.fornecedor ? db::Value() : cliente}, {"origem", n.fornecedor ? "M" : "D"},
         db::Param{"emissao", db::Value(dia - 1), true}, data(dia), {"m", n.modelo}, {"k", chave},
         {"v", db::Value(std::string(n.valor))}, {"u", user}});
  }
  // The producer's invoices come from his property; the import paid its duty; the CT-e names its towns.
  c.Execute("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_PROPRIEDADE_RURAL = 13005 WHERE SEQUENCIAL_NOTA_ENTRADA IN (130004, 130017)");
  c.Execute("UPDATE TALVO_MAT.NOTA_ENTRADA SET VALOR_IMPOSTO_IMPORTACAO = 5313 WHERE SEQUENCIAL_NOTA_ENTRADA = 130013");
  c.Execute("UPDATE TALVO_MAT.NOTA_ENTRADA SET ORIGEM_FRETE = (SELECT MIN(ID_CIDADE) FROM TALVO_FIN.CIDADE WHERE UF = 'MS'),"
            " DESTINO_FRETE = (SELECT MAX(ID_CIDADE) FROM TALVO_FIN.CIDADE WHERE UF = 'MS')"
            " WHERE SEQUENCIAL_NOTA_ENTRADA = 130007");
  c.Execute("UPDATE TALVO_MAT.NOTA_ENTRADA SET NOTA_COMPLEMENTO = 4512, SERIE_COMPLEMENTO = '1'"
            " WHERE SEQUENCIAL_NOTA_ENTRADA = 130014");
  c.Execute("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_CONTRATO = 1, VENCIMENTO_PARCELA = DATA_ENTRADA + 10"
            " WHERE SEQUENCIAL_NOTA_ENTRADA = 130015");
  // Invoice 882's divergences were cleared by the supervisor: it reads "FECHADA".
  c.ExecuteWith("UPDATE TALVO_MAT.NOTA_ENTRADA SET DATA_BAIXA_DIVERGENCIA = :d, USUARIO_BAIXA_DIVERGENCIA = 'SUPERVISOR',"
                " JUSTIFICATIVA_BAIXA_DIVERGEN = 'Diferença de peso dentro da tolerância do contrato'"
                " WHERE SEQUENCIAL_NOTA_ENTRADA = 130003",
                {data(hoje - 8)});
  c.Execute("UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO_ANTERIOR = 'D' WHERE SEQUENCIAL_NOTA_ENTRADA = 130005");

  // Invoice 7781 came from the supplier's XML: its received document, the NF-e the manager shows
  // and the manifestation history (awareness, then confirmation).
  {
    const double dia = hoje - 3;
    const std::string chave =
        c.QueryValue("SELECT CHAVE_ACESSO_NFE FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 130010").AsString();
    const int64_t id = 130010;
    c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE_DOCUMENTO,"
                  " MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, EMITENTE, CHAVE_ACESSO, DATA_EMISSAO, ESPECIE, VALOR_TOTAL,"
                  " TIPO_DOCUMENTO, NOME_DEST, USUARIO_CRIACAO, DATA_CRIACAO, PROTOCOLO, DATA_AUTORIZACAO)"
                  " VALUES (:id, 1, 7781, '1', '55', 'A', 1, 1, :k, :d, 'NFE', 22760.30, 0,"
                  " 'Frigorífico Serra Azul Ltda', UPPER(:u), :d, '150260000778123', :d)",
                  {{"id", id}, {"k", chave}, data(dia - 1), {"u", user}});
    c.ExecuteWith("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = :id, IMPORTADA = 1, ORIGEM = 'M'"
                  " WHERE SEQUENCIAL_NOTA_ENTRADA = 130010",
                  {{"id", id}});
    c.ExecuteWith("INSERT INTO TALVO_FIS.MDE_CONSULTARETORNO (CHAVE, CODIGO_EMPRESA, NNF, CNPJ_EMITENTE, NOME_EMITENTE,"
                  " DATA_EMISSAO, VALOR_NF, ARQUIVO_XML_INVALIDO) VALUES (:k, 1, 7781, '04252011000110',"
                  " 'Agropecuária Boa Vista Ltda', :d, 22760.30, 0)",
                  {{"k", chave}, data(dia - 1)});
    const char* eventos[] = {"2", "1"};
    for (int i = 0; i < 2; ++i)
      c.ExecuteWith("INSERT INTO TALVO_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO, DATA_EVENTO,"
                    " USUARIO, PROTOCOLO) VALUES (TALVO_NFE.SQ_HISTORICO_MANIFESTO.NEXTVAL, :k, :e, :d, UPPER(:u), :p)",
                    {{"k", chave}, {"e", eventos[i]}, data(dia + i), {"u", user},
                     {"p", std::string("15026000077812") + std::to_string(i + 4)}});
  }
  // The return the company printed itself: its own NF-e, authorised.
  {
    const double dia = hoje - 7;
    const std::string chave =
        c.QueryValue("SELECT CHAVE_ACESSO_NFE FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 130011").AsString();
    const int64_t id = 130011;
    c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE_DOCUMENTO,"
                  " MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, EMITENTE, CHAVE_ACESSO, DATA_EMISSAO, ESPECIE, VALOR_TOTAL,"
                  " TIPO_DOCUMENTO, USUARIO_CRIACAO, DATA_CRIACAO, PROTOCOLO, DATA_AUTORIZACAO)"
                  " VALUES (:id, 1, :n, '1', '55', 'A', 1, 0, :k, :d, 'NFE', 2318.60, 0, UPPER(:u), :d,"
                  " '150260000431120', :d)",
                  {{"id", id}, {"n", devolucao}, {"k", chave}, data(dia - 1), {"u", user}});
    c.ExecuteWith("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = :id WHERE SEQUENCIAL_NOTA_ENTRADA = 130011",
                  {{"id", id}});
  }
  // Purchase order 13001 was delivered by invoice 4520, which therefore cannot be deleted.
  c.ExecuteWith("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DATA_EMISSAO,"
                " SITUACAO) VALUES (13001, 1, 13001, :d, 'E')",
                {data(hoje - 6)});
  c.Execute("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA,"
            " SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE) VALUES (13001, 13001, 130012, 1200)");
  // The order is number 12 of this year, approved at normal level 1301 by the supervisor and the
  // purchasing manager, its cartons placed by the demo's buyer; the invoice brought in its 1200
  // cartons of 20 kg at 7.20, all counted. "&Recibo" on the list prints them with those names.
  c.Execute("UPDATE TALVO_MAT.ORDEM_COMPRA SET NUMERO_ORDEM_COMPRA = 12,"
            " ANO_ORDEM_COMPRA = TO_NUMBER(TO_CHAR(SYSDATE, 'YYYY')), SEQUENCIAL_ALCADA = 1301, TIPO_ALCADA = 'N'"
            " WHERE ID_ORDEM_COMPRA = 13001");
  c.Execute("INSERT INTO TALVO_MAT.USUARIO_ALCADA (SEQUENCIAL_ALCADA, USUARIO) VALUES (1301, 'SUPERVISOR'),"
            " (1301, 'GERENTE.COMPRAS')");
  c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA,"
                " CODIGO_MATERIAL, APROVADO, USUARIO) SELECT 13001, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, 7101, 1,"
                " UPPER(:u) FROM TALVO_MAT.ORDEM_COMPRA WHERE ID_ORDEM_COMPRA = 13001",
                {{"u", user}});
  c.Execute("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
             " UNIDADE_ENTRADA, QUANTIDADE, QUANTIDADE_UND, QUANTIDADE_CONFERIDA, VALOR_UNITARIO, VALOR_UNITARIO_ITEM,"
            " VALOR_MERCADORIA, VALOR_TOTAL, CODIGO_ALMOXARIFADO)"
            " VALUES (130012, 130012, 7101, 'UN', 1200, 1200, 1200, 7.2, 7.2, 8640, 8640, 1312)");
}

}  // namespace database::demo
