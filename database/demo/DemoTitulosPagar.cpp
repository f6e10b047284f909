// Titles to pay of company 1: every origin and approval state, open, overdue
// and settled, in reais and dollars, one with a favoured party and one waiting
// for the bank's answer to its electronic payment; the species the demo user
// may use, the issue window of typed titles and the minimum due-date term.
#include <cmath>
#include <string>
#include <tuple>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedTitulosPagar(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  c.Execute("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
            "VALUES (20, 'DUP', 'Duplicata')");
  c.Execute("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
            "VALUES (21, 'TIT', 'Título')");
  c.Execute("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
            "VALUES (22, 'REC', 'Recibo')");
  for (int especie : {20, 21})
    c.ExecuteWith("INSERT INTO TALVO_FIN.ESPECIE_TITULO_USUARIO (SEQUENCIAL_ESPECIE_TITULO, USUARIO) "
                  "VALUES (:e, UPPER(:u))",
                  {{"e", especie}, {"u", user}});
  c.ExecuteWith("UPDATE TALVO_RH.FUNCIONARIO SET VISUALIZAR_TITULO_PAGAR = 1 WHERE USERNAME = UPPER(:u)",
                {{"u", user}});
  // Typed titles may be issued up to 5 days back; a title falls due 10 days after its issue at the soonest.
  c.Execute("INSERT INTO TALVO_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', 5)");
  c.Execute("UPDATE TALVO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 10, ALTERA_TITULO_PAGAR = 0, ID_PARAMETRO = 1, "
            "QTDE_APROVACAO_FINANCEIRA = 2 WHERE CODIGO_EMPRESA = 1");

  // The suppliers, and the bank that receives what is owed to the first one.
  struct Fornecedor {
    int codigo;
    const char* nome;
    const char* fantasia;
    const char* cnpj;
    const char* cidade;
  };
  const Fornecedor fornecedores[] = {
      {7001, "Frigorífico Vale do Taquari Ltda", "Vale do Taquari", "11222333000181", "Lajeado"},
      {7002, "Transportes Boa Viagem Ltda", "Boa Viagem", "22333444000343", "Dourados"},
      {7003, "Atlantic Packing Equipment Inc.", "Atlantic Packing", "", "Miami"},
      {7004, "Banco de Fomento Sul S.A.", "Fomento Sul", "33444555000424", "Porto Alegre"},
  };
  for (const Fornecedor& f : fornecedores) {
    c.ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, CIDADE, ATIVA) "
                  "VALUES (:c, :n, 'J', :cnpj, :cidade, 1)",
                  {{"c", f.codigo}, {"n", f.nome}, {"cnpj", f.cnpj}, {"cidade", f.cidade}});
    c.ExecuteWith("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, "
                  "NOME_FANTASIA, CIDADE, SITUACAO) VALUES (:c, :c, 'J', :cnpj, :n, :fantasia, :cidade, 'A')",
                  {{"c", f.codigo}, {"n", f.nome}, {"fantasia", f.fantasia}, {"cnpj", f.cnpj}, {"cidade", f.cidade}});
  }
  c.Execute("INSERT INTO TALVO_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
            "ID_ENTIDADE_FAVORECIDO, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, TIPO_PESSOA_FAVORECIDO) "
            "VALUES (7001, 7001, 7004, 237, '3021', '4', '88120', '9', 'J')");
  c.Execute("INSERT INTO TALVO_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO, TIPO) VALUES (1, 'Fornecimento', 'FO')");
  c.ExecuteWith("INSERT INTO TALVO_FIN.CONTRATO (ID_CONTRATO, CODIGO_EMPRESA, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR, "
                "DATA_EMISSAO, DATA_VENCIMENTO, VALOR) VALUES (31, 1, 1, 7003, :e, :v, 50000)",
                {{"e", hoje - 60}, {"v", hoje + 300}});
  c.Execute("INSERT INTO TALVO_ACAD.PESSOA (ID_PESSOA, NOME) VALUES (1, 'Marina Albuquerque')");
  c.Execute("INSERT INTO TALVO_ACAD.CURSO (ID_CURSO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Técnico em Alimentos')");
  c.Execute("INSERT INTO TALVO_ACAD.SERIE (ID_SERIE, ID_CURSO, DESCRICAO) VALUES (1, 1, '2º módulo')");
  c.Execute("INSERT INTO TALVO_ACAD.MATRICULA (ID_MATRICULA, ID_PESSOA, ID_SERIE, ANO, SITUACAO) VALUES (901, 1, 1, 2026, 'A')");

  struct Titulo {
    int chave;
    const char* numero;
    int especie;
    int fornecedor;
    const char* origem;
    int indice;
    double valor;
    int emissao, vencimento;  // days from today
    const char* aprovacao;    // N, V, A, R
    int baixa;                // days from today of the settlement, 0: open
    const char* extra;        // further columns, "" or ", C1 = v1, ..."
  };
  const Titulo titulos[] = {
      {9001, "NF-7001-1", 20, 7001, "M", 1, 4800.00, -20, 10, "N", 0, ", CODIGO_FAVORECIDO = 7004, ID_CONTA_CORRENTE_ENTIDADE = 7001"},
      {9002, "NF-7001-2", 20, 7001, "M", 1, 4800.00, -20, -5, "A", 0, ", MULTA = 96, MORA_DIARIA = 1.6, JUROS_MULTA = 2"},
      {9003, "CT-2611", 21, 7002, "D", 1, 1250.00, -45, -30, "A", -29, ""},
      {9004, "FRETE-339", 21, 7002, "D", 1, 1890.50, -4, 3, "V", 0, ""},
      {9005, "INV-US-5521", 20, 7003, "T", 2, 12500.00, -10, 15, "N", 0, ", ID_CONTRATO = 31"},
      {9006, "INV-US-5408", 20, 7003, "T", 2, 8000.00, -40, -10, "A", -9, ", ID_CONTRATO = 31"},
      {9007, "PREV-JAN", 21, 7002, "P", 1, 3000.00, -1, 25, "N", 0, ""},
      {9008, "ADI-77", 21, 7001, "A", 1, 2000.00, -12, -2, "R", 0, ""},
      {9009, "CONV-12", 20, 7002, "O", 1, 1500.00, -3, 40, "N", 0, ""},
      {9010, "FOLHA-1226", 21, 7002, "L", 1, 9800.00, -2, 5, "N", 0, ""},
      {9011, "MENS-901", 21, 7002, "C", 1, 650.00, -5, 12, "N", 0, ", DOCUMENTO = '901'"},
      {9012, "NF-7002-88", 21, 7002, "D", 1, 720.00, -15, -3, "N", 0, ", MULTA = 14.4, MORA_DIARIA = 0.24"},
  };
  for (const Titulo& t : titulos) {
    c.ExecuteWith(
        "INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
        "SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_FORNECEDOR, ORIGEM, CODIGO_INDICE, "
        "VALOR, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, SITUACAO_APROVACAO, USUARIO_CRIACAO, "
        "DATA_CRIACAO, MODALIDADE_PAGAMENTO, TIPO_DESCONTO) VALUES (:k, 1, 1, :e, :n, '.', :f, :o, :i, :v, :emissao, "
        ":vencimento, :vencimento, :a, UPPER(:u), :emissao, '00', 'P')",
        {{"k", t.chave}, {"e", t.especie}, {"n", t.numero}, {"f", t.fornecedor}, {"o", t.origem}, {"i", t.indice},
         {"v", t.valor}, {"emissao", hoje + t.emissao}, {"vencimento", hoje + t.vencimento}, {"a", t.aprovacao},
         {"u", user}});
    if (*t.extra)
      c.ExecuteWith(std::string("UPDATE TALVO_FIN.TITULO_PAGAR SET ") + (t.extra + 2) +
                        " WHERE SEQUENCIAL_TITULO_PAGAR = :k",
                    {{"k", t.chave}});
    const std::string a = t.aprovacao;
    // The approval events: a visa before every approval, a rejection alone.
    const char* eventos = a == "A" ? "VA" : a == "V" ? "V" : a == "R" ? "R" : "";
    for (const char* e = eventos; *e; ++e)
      c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, "
                    "TIPO, USUARIO, DATA) VALUES (:id, :k, :tipo, UPPER(:u), :d)",
                    {{"id", t.chave * 10 + static_cast<int>(e - eventos)},
                     {"k", t.chave},
                     {"tipo", std::string(1, *e)},
                     {"u", user},
                     {"d", hoje + t.emissao + 1 + (e - eventos)}});
    if (t.baixa != 0) {
      c.ExecuteWith("UPDATE TALVO_FIN.TITULO_PAGAR SET DATA_BAIXA = :d, VALOR_PAGO = VALOR, USUARIO_BAIXA = UPPER(:u), "
                    "CODIGO_TIPO_BAIXA = 1 WHERE SEQUENCIAL_TITULO_PAGAR = :k",
                    {{"d", hoje + t.baixa}, {"u", user}, {"k", t.chave}});
      c.ExecuteWith("INSERT INTO TALVO_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, "
                    "CODIGO_TIPO_BAIXA, USUARIO, DATA_CRIACAO, VALOR_BRUTO, VALOR_LIQUIDO, CODIGO_INDICE, VALOR_COTACAO) "
                    "VALUES (TALVO_FIN.SQ_PAGAMENTO_TITULO.NEXTVAL, :k, :d, 1, UPPER(:u), :d, :v, :v, :i, 1)",
                    {{"k", t.chave}, {"d", hoje + t.baixa}, {"u", user}, {"v", t.valor}, {"i", t.indice}});
    }
  }
  // CT-2611 was first paid by a Bradesco cheque two days before its settlement; the cheque came back
  // and the payment was reversed the next day. A reversed payment lives on in the reversal's rows only
  // (the history lists it paid and, red, the reversal; it is no longer one of the title's payments).
  const db::Value pago = c.QueryValue("SELECT TALVO_FIN.SQ_MOVIMENTO_BANCARIO.NEXTVAL FROM DUAL");
  const db::Value estorno = c.QueryValue("SELECT TALVO_FIN.SQ_MOVIMENTO_BANCARIO.NEXTVAL FROM DUAL");
  for (auto [movimento, documento, dia] : {std::tuple{pago, "CH-004417", -31}, std::tuple{estorno, "EST-004417", -30}})
    c.ExecuteWith("INSERT INTO TALVO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
                  "CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, DATA, VALOR, CODIGO_EMPRESA) VALUES (:m, 2, 'CHQ', :doc, :d, "
                  "1250, 1)",
                  {{"m", movimento}, {"doc", documento}, {"d", hoje + dia}});
  c.ExecuteWith("INSERT INTO TALVO_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, DATA, USUARIO, DATA_CRIACAO, "
                "ID_MOVIMENTO_ESTORNADO, ID_MOVIMENTO_GERADO, OBSERVACAO) VALUES (TALVO_FIN.SQ_ESTORNO_PAGAMENTO.NEXTVAL, "
                ":d, UPPER(:u), :d, :pago, :estorno, 'Cheque devolvido')",
                {{"d", hoje - 30}, {"u", user}, {"pago", pago}, {"estorno", estorno}});
  c.Execute("INSERT INTO TALVO_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO_TITULO, ID_ESTORNO_PAGAMENTO, "
            "SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, CODIGO_INDICE, VALOR_COTACAO) "
            "SELECT 1, MAX(ID_ESTORNO_PAGAMENTO), 9003, 1, 1250, 1250, 1, 1 FROM TALVO_FIN.ESTORNO_PAGAMENTO");
  // The first invoice title went to the bank in the electronic payment that has not come back yet.
  c.Execute("INSERT INTO TALVO_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO, ID_PAGAMENTO_ELETRONICO, "
            "SEQUENCIAL_TITULO_PAGAR) VALUES (1, 1, 9001)");
  c.Execute("INSERT INTO TALVO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, "
            "MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, VALOR) VALUES (1, 9001, '31', 'Pagamento de títulos', 4800)");
  c.Execute("INSERT INTO TALVO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, "
            "VALOR) VALUES (TALVO_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, 9004, 4101, 1890.50)");
  // CONV-12 came from converting two freight duplicates of Boa Viagem, settled by the conversion.
  for (auto [chave, numero, valor] : {std::tuple{9013, "FRETE-301", 700.0}, std::tuple{9014, "FRETE-302", 800.0}})
    c.ExecuteWith(
        "INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
        "SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_FORNECEDOR, ORIGEM, CODIGO_INDICE, VALOR, "
        "DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, SITUACAO_APROVACAO, USUARIO_CRIACAO, DATA_CRIACAO, "
        "MODALIDADE_PAGAMENTO, TIPO_DESCONTO, DATA_BAIXA, VALOR_PAGO) VALUES (:k, 1, 1, 21, :n, '.', 7002, 'D', 1, :v, "
        ":e, :d, :d, 'A', UPPER(:u), :e, '00', 'P', :b, :v)",
        {{"k", chave}, {"n", numero}, {"v", valor}, {"e", hoje - 20}, {"d", hoje - 6}, {"b", hoje - 3}, {"u", user}});
  c.ExecuteWith("INSERT INTO TALVO_FIN.CONVERSAO_TITULO_PAGAR (SEQUENCIAL_CONVERSAO, DATA, USUARIO) "
                "VALUES (1, :d, UPPER(:u))",
                {{"d", hoje - 3}, {"u", user}});
  for (auto [id, origem, destino, valor] :
       {std::tuple{1, 9013, 0, 700.0}, std::tuple{2, 9014, 0, 800.0}, std::tuple{3, 0, 9009, 1500.0}})
    c.ExecuteWith("INSERT INTO TALVO_FIN.ITEM_CONVERSAO_PAGAR (ID_ITEM_CONVERSAO_PAGAR, SEQUENCIAL_CONVERSAO, "
                  "SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO, VALOR) VALUES (:i, 1, :o, :d, :v)",
                  {{"i", id}, {"o", origem ? db::Value(origem) : db::Value()},
                   {"d", destino ? db::Value(destino) : db::Value()}, {"v", valor}});
  // The list's "&Recibo" prints layout F; the bank settlement is a paying type.
  c.Execute("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_RECIBO_PAGAR = 'LAYOUT_F', RECIBO_TITULO_PAGAR = 1");
  c.Execute("UPDATE TALVO_FIN.TIPO_BAIXA SET PAGAR = 1 WHERE CODIGO_TIPO_BAIXA = 1");
}

// The merchant of load list 8701 (client 8721, its own agent) as a supplier of
// its entity: the merchant invoices of its distribution owe it their margin.
// Run once every client has its entity.
void SeedFornecedorMarchant(db::Connection& c) {
  c.Execute("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, "
            "NOME_FANTASIA, CIDADE, UF, SITUACAO) SELECT C.CODIGO_CLIENTE, C.ID_ENTIDADE, C.TIPO_PESSOA, C.CGC, "
            "C.RAZAO_SOCIAL, C.NOME_FANTAZIA, C.CIDADE, C.UF, 'A' FROM TALVO_FIN.CLIENTE C "
            "WHERE C.CODIGO_CLIENTE = 8721 AND C.ID_ENTIDADE IS NOT NULL AND NOT EXISTS "
            "(SELECT 1 FROM TALVO_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = C.CODIGO_CLIENTE "
            "OR F.ID_ENTIDADE = C.ID_ENTIDADE)");
}

}  // namespace database::demo
