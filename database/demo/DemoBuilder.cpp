#include "database/demo/DemoBuilder.h"

#include <filesystem>

#include "database/Schema.h"
#include "platform/db/DelphiDate.h"

namespace database {

namespace {

void SeedFinance(db::Connection& c, const std::string& user);

void Seed(db::Connection& c, const std::string& user) {
  c.Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, INSCRICAO_ESTADUAL, "
            "CIDADE, UF, RAMO_ATIVIDADE) VALUES (1, 'Frigorífico Serra Azul Ltda', 'Serra Azul', '11222333000181', "
            "'0010000001', 'Campo Grande', 'MS', 'FRIG')");
  c.Execute("INSERT INTO TALVO.CONFIG_TALVO (ATIVA_LOG_AUDITORIA, CODIGO_PAIS_EMPRESA, MOEDA_NACIONAL, "
            "CALCULO_FATURAMENTO) VALUES (1, 1058, 'R$', 1)");
  c.Execute("INSERT INTO TALVO.PARAMETERS (NAME) VALUES ('talvo')");
  struct Client { const char* nome; const char* doc; const char* cidade; const char* uf; };
  const Client clients[] = {
      {"Supermercado Boa Compra Ltda", "22333444000172", "Campo Grande", "MS"},
      {"Açougue Dois Irmãos ME", "33444555000163", "Dourados", "MS"},
      {"Distribuidora de Carnes Pantanal S/A", "44555666000154", "Cuiabá", "MT"},
      {"Churrascaria Gaúcha Ltda", "55666777000145", "São Paulo", "SP"},
  };
  for (const auto& k : clients)
    c.ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, CIDADE, UF, ATIVA) "
                  "VALUES (TALVO_VEN.SQ_ENTIDADE.NEXTVAL, :nome, :doc, :cidade, :uf, 1)",
                  {{"nome", k.nome}, {"doc", k.doc}, {"cidade", k.cidade}, {"uf", k.uf}});
  struct Product { int code; const char* desc; const char* unit; const char* tipo; const char* ncm; };
  const Product products[] = {
      {1001, "Carcaça bovina resfriada", "KG", "P", "02011000"},
      {1002, "Traseiro bovino resfriado", "KG", "P", "02012020"},
      {1003, "Dianteiro bovino resfriado", "KG", "P", "02012010"},
      {2001, "Picanha bovina congelada embalada a vácuo", "CX", "P", "02023000"},
      {3001, "Miúdos bovinos congelados", "CX", "U", "02062900"},
  };
  for (const auto& p : products)
    c.ExecuteWith("INSERT INTO TALVO_MAT.PRODUTO (CODIGO_PRODUTO, DESCRICAO, UNIDADE, TIPO_VENDA, NCM, ATIVO) "
                  "VALUES (:c, :d, :u, :t, :n, 1)",
                  {{"c", p.code}, {"d", p.desc}, {"u", p.unit}, {"t", p.tipo}, {"n", p.ncm}});

  for (const char* categoria : {"1, 'Venda mercado interno', 1", "2, 'Venda para exportação', 1",
                                "3, 'Venda consignada', 0"})
    c.Execute(std::string("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
                          "VALUES (") + categoria + ")");
  c.ExecuteWith("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, CTE_PERMITIR_FATURAR) "
                "VALUES (1, 'Usuário de demonstração', UPPER(:u), 1)",
                {{"u", user}});
  SeedFinance(c, user);
}

// Banks, slip homologation, invoices with their NF-e and titles to receive,
// and a released due date of a title to pay.
void SeedFinance(db::Connection& c, const std::string& user) {
  c.Execute("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA, SEPARADOR_SUFIXO_PARCELA, FORMATO_SUFIXO_PARCELA, "
            "DIAS_MINIMO_VENCIMENTO) VALUES (1, '-', '00', 28)");
  c.Execute("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) "
            "VALUES (1, 'Banco do Brasil S.A.', 1)");
  c.Execute("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) "
            "VALUES (237, 'Banco Bradesco S.A.', 2)");
  c.Execute("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_EMPRESA, "
            "NUMERO_CONTA, DIGITO, NOME) VALUES (1, 1, 1, '45871', '2', 'Cobrança BB')");
  c.Execute("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_EMPRESA, "
            "NUMERO_CONTA, DIGITO, NOME) VALUES (2, 237, 1, '102938', '7', 'Movimento Bradesco')");
  // Collection species 1 (simple collection) prints slips on the Banco do Brasil account only.
  c.Execute("INSERT INTO TALVO_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, "
            "VERSAO_PATCH, HOMOLOGADO) VALUES (1, 1, '1.0', 1)");

  // Invoice 1520 was authorised; invoice 1521 still waits for the tax authority.
  struct Invoice { int seq; int numero; int cliente; const char* situacao; double valor; };
  const Invoice invoices[] = {{1, 1520, 1, "A", 18450.00}, {2, 1521, 2, "E", 9320.50}};
  const double emissao = db::EncodeDate(2026, 12, 14);
  for (const auto& n : invoices) {
    c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
                  "NUMERO_DOCUMENTO, SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO) "
                  "VALUES (:s, 1, :s, :n, '1', '55', :situacao, 1)",
                  {{"s", n.seq}, {"n", n.numero}, {"situacao", n.situacao}});
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                  "DATA_EMISSAO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, VALOR_TOTAL, ID_NOTA_FISCAL) "
                  "VALUES (:s, 1, :n, '1', :emissao, :cliente, 1, :valor, :s)",
                  {{"s", n.seq}, {"n", n.numero}, {"emissao", emissao}, {"cliente", n.cliente}, {"valor", n.valor}});
    // Two instalments each, numbered by the receivables package (1520-01, 1520-02).
    for (int parcela = 1; parcela <= 2; ++parcela) {
      c.ExecuteWith(
          "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
          "CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, ID_ESPECIE_COBRANCA, CODIGO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO, "
          "DATA_VENCIMENTO_ORIGINAL, VALOR) "
          "VALUES (TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, 1, "
          "TALVO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER(1, :n, :parcela, NULL, NULL), :cliente, :s, 1, 1, "
          ":emissao, :emissao + 28 * :parcela, :emissao + 28 * :parcela, ROUND(:valor / 2, 2))",
          {{"n", std::to_string(n.numero)},
           {"parcela", parcela},
           {"cliente", n.cliente},
           {"s", n.seq},
           {"emissao", emissao},
           {"valor", n.valor}});
      c.ExecuteWith("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                    "SEQUENCIAL_NOTA_SAIDA) VALUES (TALVO_FIN.SQ_TITULO_RECEBER.CURRVAL, :s)",
                    {{"s", n.seq}});
    }
  }

  // The supplier's title NF-8841 may fall due before the 28-day minimum for the demo user.
  c.ExecuteWith("INSERT INTO TALVO_FIN.LIBERACAO_VENCIMENTO_PAGAR (ID_LIBERACAO_VENCIMENTO, CODIGO_EMPRESA, "
                "CODIGO_FORNECEDOR, NUMERO_TITULO, USUARIO_LIBERADO, DATA_VENCIMENTO, USUARIO_LIBERACAO, "
                "DATA_LIBERACAO) VALUES (TALVO_FIN.SQ_LIBERACAO_VENCIMENTO.NEXTVAL, 1, 501, 'NF-8841', UPPER(:u), "
                ":vencimento, UPPER(:u), :emissao)",
                {{"u", user}, {"vencimento", db::EncodeDate(2026, 12, 28)}, {"emissao", emissao}});
}

}  // namespace

void BuildDemoDatabase(const std::string& path, const DemoCredentials& credentials) {
  if (credentials.password.empty() || credentials.rolePassword.empty())
    throw std::runtime_error("the demo database needs a login password and a role password");
  if (std::filesystem::exists(path)) throw std::runtime_error("the file already exists: " + path);
  try {
    auto c = db::Connection::Create(path);
    LoadSchema(*c);
    c->StartTransaction();
    c->CreateRole("TALVO_USER", credentials.rolePassword);
    c->CreateUser(credentials.user, credentials.password);
    c->GrantRole("TALVO_USER", credentials.user);
    Seed(*c, credentials.user);
    c->ExecuteWith("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) VALUES (UPPER(:u), 1)",
                   {{"u", credentials.user}});
    c->Commit();
  } catch (...) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
    throw;
  }
}

}  // namespace database
