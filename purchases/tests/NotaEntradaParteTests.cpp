// The parties and the identity of a purchase invoice on its header form: the supplier or client
// checked when its code or CNPJ is left (the chooser of branches sharing a CNPJ), the property's
// state, the carrier a CT-e's party proposes, company, currency, requester, the closings and the
// physical receipt, the model and series exits, and a new CT-e typed as the clerk does, saved.
#include <gtest/gtest.h>

#include <functional>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "platform/ui/Application.h"

namespace nota_entrada_teste {
namespace {

class NotaEntradaParte : public NotaEntradaFixture {
public:
  void Cadastros() {
    // Two branches under one CNPJ (15's entity is inactive), a rural producer with his property in a
    // town of SP, a supplier abroad, and the carrier of supplier 10's own entity.
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, ID_PAIS, TIPO_ENTIDADE) VALUES"
        " (102, 'Frigorífico Norte', 1, 1, 'J'), (103, 'João Produtor', 1, 1, 'F'), (104, 'Exterior SA', 1, 2, 'E')");
    Sql("UPDATE TALVO_VEN.ENTIDADE SET ID_PAIS = 3 WHERE ID_ENTIDADE = 100");
    Sql("INSERT INTO TALVO_FIS.PAIS (ID_PAIS, CODIGO_PAIS, DESCRICAO) VALUES (3, 55, 'Brasil (DDI)')");
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF, SITUACAO, ENDERECO)"
        " VALUES (14, 102, '33444555000166', 'Frigorífico Norte Filial A', 'MT', 'A', 'Rua A'),"
        " (15, 101, '33444555000166', 'Frigorífico Norte Filial B', 'GO', 'A', 'Rua B'),"
        " (16, 103, '12345678909', 'João Produtor', 'MS', 'A', 'Sítio'),"
        " (17, 104, '', 'Exterior SA', 'EX', 'A', 'Avenida')");
    Sql("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (60, 'Presidente Prudente', 'SP'),"
        " (61, 'Campo Grande', 'MS')");
    Sql("INSERT INTO TALVO_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('19000-000', 60)");
    Sql("INSERT INTO TALVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, CEP, UF,"
        " INSCRICAO_PRODUTOR) VALUES (700, 103, 'Fazenda Santa Rita', '19000-000', 'MS', '283.000.111')");
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) VALUES"
        " (30, 'Boa Vista Transportes', 100), (31, 'Outra Transportadora', 102)");
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES"
        " (1, 40, 'Maria Compradora', 100), (2, 41, 'Ex-comprador', 101)");
    Sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'Dólar')");
    // The CT-e category: model 57, freight.
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
        " ID_MODELO_DOCUMENTO_EFD, FRETE, OBRIGATORIO_ORDEM_COMPRA, LIVRO_FISCAL) VALUES (30, 'Frete CT-e', 1, 0, 3, 1, 0, 1)");
    Sql("UPDATE TALVO_FIS.MODELO_DOCUMENTO_EFD SET FORMATO_SERIE = '000' WHERE CODIGO = '55'");
  }

  // A new invoice on the shown form, of category 1 (30: the CT-e).
  void Nova(int categoria = 1) {
    if (!lista) Lista();
    D().MainTable = &Q();
    Q().Insert();
    D().FormShowDetalhe(&D());
    C("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(categoria);
    D().DBEdit28Exit(D().DBEdit_Categoria);
  }
  // The clerk enters the code (or CNPJ) edit, types and leaves it.
  void Digita(bool cnpj, const std::string& texto) {
    ui::DBEdit* e = cnpj ? D().DBEdtCNPJPessoa : D().DBEdit1;
    D().DBEdit1Enter(e);
    const bool cliente = D().CampoParte() == "CODIGO_CLIENTE";
    db::Field& f = C(cnpj ? (cliente ? "CGC_CLIENTE" : "CGC_FORNECEDOR") : D().CampoParte().c_str());
    if (texto.empty()) f.Clear();
    else if (cnpj) f.SetAsString(texto);
    else f.SetAsString(texto);
    if (cnpj) D().DBEdtCNPJPessoaExit(e);
    else D().DBEdit1Exit(e);
  }
  std::string Campo(const char* c) { return C(c).IsNull() ? std::string("-") : C(c).AsString(); }
  // The chooser of suppliers sharing a CNPJ: offers its codes and picks one (0: cancels).
  void Escolhe(int codigo, std::string* oferta = nullptr) {
    dialogs->On("TF_PesquisaGlobal5", [=](ui::Form& f) {
      db::DataSet& ds = *static_cast<TF_PesquisaGlobal5&>(f).DBGrid1->DataSource()->GetDataSet();
      if (oferta)
        for (ds.First(); !ds.Eof(); ds.Next()) *oferta += ds.FieldByName("Código").AsString() + ",";
      if (codigo == 0) return ui::mrCancel;
      EXPECT_TRUE(ds.Locate("Código", db::Value(codigo)));
      return ui::mrOk;
    });
  }
};

// The supplier or client found by code or CNPJ fills the header's party; what is refused or not
// found leaves it empty.
TEST_F(NotaEntradaParte, PartyCheckByCodeOrCnpj) {
  Cadastros();
  const std::string inativo = "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
  struct Caso {
    const char* nome;
    int categoria;  // 2: a return, the client
    bool cnpj;
    const char* digitado;
    int escolha;            // the chooser's pick (0 cancels, -1 no chooser)
    const char* mensagem;   // an error shown, the check refused
    const char* codigo, *nomeParte, *uf, *cgc;
    const char* oferta = "";
  };
  const Caso casos[] = {
      {"by code", 1, false, "10", -1, nullptr, "10", "Agropecuária Boa Vista", "MS", "04252011000110"},
      {"by CNPJ", 1, true, "04252011000110", -1, nullptr, "10", "Agropecuária Boa Vista", "MS", "04252011000110"},
      {"inactive entity", 1, false, "11", -1, inativo.c_str(), "-", "-", "-", "-"},
      {"unknown code", 1, false, "99", -1, nullptr, "-", "-", "-", "-"},
      {"unknown CNPJ", 1, true, "99999999000199", -1, nullptr, "-", "-", "-", "-"},
      {"shared CNPJ, picked", 1, true, "33444555000166", 14, nullptr, "14", "Frigorífico Norte Filial A", "MT",
       "33444555000166", "14,15,"},
      {"shared CNPJ, cancelled", 1, true, "33444555000166", 0, nullptr, "-", "-", "-", "-", "14,15,"},
      {"shared CNPJ, inactive picked", 1, true, "33444555000166", 15, inativo.c_str(), "-", "-", "-", "-", "14,15,"},
      {"client by CNPJ", 2, true, "04252011000110", -1, nullptr, "20", "Mercado Boa Vista", "MS", "04252011000110"},
      {"client unknown", 2, false, "21", -1, nullptr, "-", "-", "-", "-"},
      // The CNPJ edit's mask keeps its literals: the number is found by its digits.
      {"by CNPJ as the mask shows it", 1, true, "04.252.011/0001-10", -1, nullptr, "10", "Agropecuária Boa Vista", "MS",
       "04252011000110"},
      {"shared CNPJ as the mask shows it", 1, true, "33.444.555/0001-66", 15, inativo.c_str(), "-", "-", "-", "-",
       "14,15,"},
      {"client by CNPJ as the mask shows it", 2, true, "04.252.011/0001-10", -1, nullptr, "20", "Mercado Boa Vista", "MS",
       "04252011000110"},
  };
  for (const Caso& k : casos) {
    Nova(k.categoria);
    std::string oferta;
    if (k.escolha >= 0) Escolhe(k.escolha, &oferta);
    if (k.mensagem) {
      Espera(k.mensagem);
      EXPECT_THROW(Digita(k.cnpj, k.digitado), ui::EAbort) << k.nome;
    } else {
      Digita(k.cnpj, k.digitado);
    }
    const bool cliente = k.categoria == 2;
    EXPECT_EQ(Campo(cliente ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR"), k.codigo) << k.nome;
    EXPECT_EQ(Campo(cliente ? "RAZAO_SOCIAL_CLIENTE" : "RAZAO_SOCIAL_FORNECEDOR"), k.nomeParte) << k.nome;
    EXPECT_EQ(Campo("NOME_CLIENTE_FORNECEDOR"), k.nomeParte) << k.nome;
    EXPECT_EQ(Campo("CODIGO_CLIENTE_FORNECEDOR"), k.codigo) << k.nome;
    EXPECT_EQ(Campo("UF_CLIENTE_FORNECEDOR"), k.uf) << k.nome;
    EXPECT_EQ(Campo(cliente ? "CGC_CLIENTE" : "CGC_FORNECEDOR"), k.cgc) << k.nome;
    EXPECT_EQ(oferta, k.oferta) << k.nome;
    // The other side of the party stays empty.
    EXPECT_TRUE(C(cliente ? "CODIGO_FORNECEDOR" : "CODIGO_CLIENTE").IsNull()) << k.nome;
    EXPECT_EQ(messages->Pending(), 0u) << k.nome;
    dialogs->Remove("TF_PesquisaGlobal5");
    Q().Cancel();
  }
}

// The check runs once per change; a producer's property shows and its town's state wins; the plate
// mask follows the supplier's country; empty party fields show their placeholders.
TEST_F(NotaEntradaParte, PartyCheckOncePerChangePropertyAndPlaceholders) {
  Cadastros();
  const auto ordem = [](ui::Control* c) {
    return c->Widget()->parentWidget()->children().indexOf(c->Widget());
  };
  Nova();
  // The form opens with the focus on the code edit; once it is elsewhere the placeholders show.
  EXPECT_LT(ordem(D().edtCodTransparente), ordem(D().DBEdit1));
  D().SetActiveControl(D().DBMemo_Observacoes);
  EXPECT_GT(ordem(D().edtCodTransparente), ordem(D().DBEdit1));
  Digita(false, "10");
  EXPECT_EQ(D().DBEdit_Placa->EditMask(), "LLL 0A00");
  // Entering and leaving without a change does not look the supplier up again.
  C("RAZAO_SOCIAL_FORNECEDOR").SetAsString("como digitado");
  D().DBEdit1Enter(D().DBEdit1);
  D().DBEdit1Exit(D().DBEdit1);
  EXPECT_EQ(Campo("RAZAO_SOCIAL_FORNECEDOR"), "como digitado");
  EXPECT_FALSE(D().pnlPropriedade->Visible());
  // The placeholders went behind the filled edits.
  EXPECT_LT(ordem(D().edtCodTransparente), ordem(D().DBEdit1));

  // The producer: his property is offered; the property's town (SP) wins over his state (MS).
  Digita(false, "16");
  EXPECT_TRUE(D().pnlPropriedade->Visible());
  EXPECT_EQ(Campo("UF_CLIENTE_FORNECEDOR"), "MS");
  std::string oferta;
  dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& f) {
    db::DataSet& ds = *static_cast<TF_PesquisaGlobal5&>(f).DBGrid1->DataSource()->GetDataSet();
    for (ds.First(); !ds.Eof(); ds.Next()) oferta += ds.FieldByName("Nome").AsString() + ",";
    EXPECT_TRUE(ds.Locate("Código", db::Value(700)));
    return ui::mrOk;
  });
  D().b_propriedadeClick(D().b_propriedade);
  EXPECT_EQ(oferta, "Fazenda Santa Rita,");
  EXPECT_EQ(Campo("DESC_PROPRIEDADE_RURAL"), "Fazenda Santa Rita");
  EXPECT_EQ(Campo("UF_CLIENTE_FORNECEDOR"), "SP");
  // Every party check, also one that finds the code unchanged, gives the property's state again.
  C("UF_CLIENTE_FORNECEDOR").SetAsString("MS");
  D().DBEdit1Enter(D().DBEdit1);
  D().DBEdit1Exit(D().DBEdit1);
  EXPECT_EQ(Campo("UF_CLIENTE_FORNECEDOR"), "SP");
  // A supplier abroad: no property, the property dropped, no plate mask.
  Digita(false, "17");
  EXPECT_FALSE(D().pnlPropriedade->Visible());
  EXPECT_TRUE(C("ID_PROPRIEDADE_RURAL").IsNull());
  EXPECT_EQ(D().DBEdit_Placa->EditMask(), "");
  // Both fields empty and the focus elsewhere: the placeholders in front.
  D().SetActiveControl(D().DBEdit1);
  C("CODIGO_FORNECEDOR").Clear();
  D().SetActiveControl(D().DBMemo_Observacoes);
  EXPECT_TRUE(C("CGC_FORNECEDOR").IsNull());
  EXPECT_GT(ordem(D().edtCodTransparente), ordem(D().DBEdit1));
  EXPECT_GT(ordem(D().edtCNPJTransparente), ordem(D().DBEdtCNPJPessoa));
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

// A CT-e's supplier that is a registered carrier becomes the invoice's carrier; a stored invoice
// with another carrier asks first.
TEST_F(NotaEntradaParte, CteCarrierFromTheParty) {
  Cadastros();
  Nova(30);
  ASSERT_EQ(Campo("CODIGO_MODELO_DOCUMENTO"), "57");
  ASSERT_TRUE(D().tbsTransporte->TabVisible());
  Digita(false, "10");
  EXPECT_EQ(Campo("SEQUENCIAL_TRANSPORTADORA"), "30");
  EXPECT_EQ(Campo("RAZAO_SOCIAL"), "Boa Vista Transportes");
  // A supplier that is no carrier takes the carrier away.
  Digita(false, "16");
  EXPECT_TRUE(C("SEQUENCIAL_TRANSPORTADORA").IsNull());
  // Outside a CT-e nothing is proposed.
  Q().Cancel();
  Nova(1);
  Digita(false, "10");
  EXPECT_TRUE(C("SEQUENCIAL_TRANSPORTADORA").IsNull());
  Q().Cancel();

  // A stored CT-e of carrier 31: No keeps it, Yes takes the party's.
  Insere({.seq = 5, .categoria = 30, .fornecedor = 14});
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 3, SEQUENCIAL_TRANSPORTADORA = 31"
      " WHERE SEQUENCIAL_NOTA_ENTRADA = 5");
  Q().Close();
  Q().Open();
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(5)));
  Q().Edit();
  D().FormShowDetalhe(&D());
  ASSERT_TRUE(D().tbsTransporte->TabVisible());
  for (int resposta : {ui::mrNo, ui::mrYes}) {
    Digita(false, "");
    Espera("Deseja alterar a Transportadora da aba de Transporte ?", resposta);
    Digita(false, "10");
    EXPECT_EQ(Campo("SEQUENCIAL_TRANSPORTADORA"), resposta == ui::mrYes ? "30" : "31");
  }
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

// Company, currency and requester: what each check writes, and what it refuses.
TEST_F(NotaEntradaParte, CompanyCurrencyAndRequesterChecks) {
  Cadastros();
  Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, CODIGO_PAIS) VALUES"
      " (3, 'Empresa de outro usuário', '', 'PR', 1058)");
  Nova();
  struct Caso {
    const char* campo;
    db::Value valor;
    void (TF_Nota_Entrada_Detalhe_Novo::*saida)(ui::Component*);
    const char* mensagem;
    const char* lido;      // the field the check writes
    const char* esperado;  // its value afterwards
  };
  const Caso casos[] = {
      {"CODIGO_EMPRESA", db::Value(2), &TF_Nota_Entrada_Detalhe_Novo::DBEdit5Exit, nullptr, "UF_EMPRESA", "EX"},
      {"CODIGO_EMPRESA", db::Value(3), &TF_Nota_Entrada_Detalhe_Novo::DBEdit5Exit,
       "Empresa não permitida ou não cadastrada!", "CODIGO_EMPRESA", "-"},
      {"CODIGO_EMPRESA", db::Value(1), &TF_Nota_Entrada_Detalhe_Novo::DBEdit5Exit, nullptr, "RAZAO_SOCIAL_EMPRESA",
       "Frigorifico Talvo Ltda"},
      {"CODIGO_INDICE", db::Value("2"), &TF_Nota_Entrada_Detalhe_Novo::DBEdit31Exit, nullptr, "DESCRICAO_INDICE", "Dólar"},
      {"CODIGO_INDICE", db::Value("9"), &TF_Nota_Entrada_Detalhe_Novo::DBEdit31Exit, nullptr, "DESCRICAO_INDICE", "-"},
      {"CODIGO_FUNCIONARIO", db::Value(40), &TF_Nota_Entrada_Detalhe_Novo::DBEdit11Exit, nullptr, "NOME",
       "Maria Compradora"},
      {"CODIGO_FUNCIONARIO", db::Value(41), &TF_Nota_Entrada_Detalhe_Novo::DBEdit11Exit,
       "Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", "NOME",
       "Ex-comprador"},
      {"CODIGO_FUNCIONARIO", db::Value(49), &TF_Nota_Entrada_Detalhe_Novo::DBEdit11Exit, nullptr, "NOME", "-"},
  };
  for (const Caso& k : casos) {
    C(k.campo).SetValue(k.valor);
    if (k.mensagem) {
      Espera(k.mensagem);
      EXPECT_THROW((D().*k.saida)(&D()), ui::EAbort) << k.mensagem;
    } else {
      (D().*k.saida)(&D());
    }
    EXPECT_EQ(Campo(k.lido), k.esperado) << k.campo << " " << k.valor.AsString();
  }
  // The company lookup lists the permitted companies only.
  std::string oferta;
  if (!F_PesquisaGlobal) F_PesquisaGlobal = app->CreateForm<TF_PesquisaGlobal>();
  dialogs->On("TF_PesquisaGlobal", [&](ui::Form& f) {
    db::DataSet& ds = static_cast<TF_PesquisaGlobal&>(f).Query;
    for (ds.First(); !ds.Eof(); ds.Next()) oferta += ds.FieldByName("Código Empresa").AsString() + ",";
    EXPECT_TRUE(ds.Locate("Código Empresa", db::Value(2)));
    return ui::mrOk;
  });
  D().b_empresaClick(D().btnEmpresa);
  EXPECT_EQ(oferta, "1,2,");
  EXPECT_EQ(Campo("RAZAO_SOCIAL_EMPRESA"), "Talvo Uruguay SA");
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

// The closings an invoice settles: the representative's or entity's closing of the invoice's
// supplier, from the configured start on (its time counts in the check), not settled by another.
TEST_F(NotaEntradaParte, CommissionAndFreightClosingChecks) {
  Cadastros();
  const double inicio = hoje + 10.0 / 24;  // today at ten
  Sql("UPDATE TALVO.CONFIG_TALVO SET INICIO_FECHAMENTO_COMISSAO = :d, INI_FECHAMENTO_COMISSAO_COMPRA = :d",
      {db::Param{"d", db::Value(inicio), true}});
  Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME_FANTASIA) VALUES"
      " (1, 100, 'Boa Vista'), (2, 102, 'Norte')");
  const auto agente = [&](int id, int representante, double criacao, bool calculada) {
    Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, DATA_CRIACAO,"
        " VALOR_COMISSAO, ID_HISTORICO_CALCULO_COMISSAO) VALUES (:i, :r, :d, 100, :h)",
        {{"i", id}, {"r", representante}, db::Param{"d", db::Value(criacao), true},
         {"h", calculada ? db::Value(1) : db::Value()}});
  };
  agente(1, 1, hoje + 0.5, true);   // of supplier 10, valid
  agente(2, 1, hoje + 0.2, true);   // the start day before its time
  agente(3, 2, hoje + 0.5, true);   // of supplier 14's representative
  agente(4, 1, hoje + 0.5, false);  // no calculation
  agente(5, 1, hoje + 0.5, true);   // settled by invoice 9
  Insere({.seq = 9});
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_CONTA_CORRENTE_AGENTE = 5 WHERE SEQUENCIAL_NOTA_ENTRADA = 9");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, NOME, GERAR_TITULO) VALUES"
      " (1, 'Sem título', 0), (2, 'Gera título', 1)");
  const auto entidade = [&](int id, int ent, const char* tipo, int especie, double criacao) {
    Sql("INSERT INTO TALVO_VEN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, TIPO,"
        " SEQUENCIAL_ESPECIE_COMISSAO, DATA_CRIACAO, VALOR, ORIGEM) VALUES (:i, :e, :t, :s, :d, 80, 'E')",
        {{"i", id}, {"e", ent}, {"t", tipo}, {"s", especie}, db::Param{"d", db::Value(criacao), true}});
  };
  entidade(11, 100, "CG", 1, hoje + 0.5);  // valid commission of supplier 10's entity
  entidade(12, 100, "FG", 1, hoje + 0.5);  // a freight closing
  entidade(13, 100, "CG", 2, hoje + 0.5);  // its species makes a title
  entidade(14, 102, "CG", 1, hoje + 0.5);  // another entity
  Nova();
  Digita(false, "10");
  const std::string outroVendedor =
      "Fornecedor informado na nota diferente do representante informado no fechamento da comissão!";
  const std::string naoFechada = "Comissão de Fechamento inválida ou não foi fechada a comissão!";
  const std::string outraEntidade =
      "Fornecedor informado na nota diferente da entidade informada no fechamento da comissão!";
  const std::string naoLocalizada =
      "Código de Fechamento não Localizado!\rVerifique se a Comissão Compra foi fechada ou \rSe este fechamento já foi "
      "relacionado a um outra Nota Entrada ou \rSe está setado a Data de Início do Processo de Fechamento de Comissão de "
      "Compra no Config do Sistema ou \rSe a Espécie de Comissão de Fechamento está configurada para gerar título a "
      "pagar!";
  struct Caso {
    bool venda;
    int fechamento;
    std::string mensagem;  // empty: kept
  };
  const Caso casos[] = {
      {true, 1, ""},           {true, 2, naoFechada},      {true, 3, outroVendedor}, {true, 4, naoFechada},
      {true, 5, naoFechada},   {false, 11, ""},            {false, 12, naoLocalizada}, {false, 13, naoLocalizada},
      {false, 14, outraEntidade},
  };
  D().valida_comissao = true;
  D().valida_comissao_compra = true;
  for (const Caso& k : casos) {
    const char* campo = k.venda ? "ID_CONTA_CORRENTE_AGENTE" : "ID_CONTA_CORRENTE_ENTIDADE";
    C(campo).SetAsFloat(k.fechamento);
    const auto saida = [&] {
      if (k.venda) D().DBContaCorrenteExit(D().DBContaCorrente);
      else D().DBE_ComissaoEntidadeExit(D().DBE_ComissaoEntidade);
    };
    if (k.mensagem.empty()) {
      saida();
      EXPECT_EQ(C(campo).AsInteger(), k.fechamento);
    } else {
      Espera(k.mensagem);
      EXPECT_THROW(saida(), ui::EAbort) << k.fechamento;
      EXPECT_TRUE(C(campo).IsNull()) << k.fechamento;
    }
  }
  // The sales lookup offers the start day's closing from before its time, which the check refuses.
  std::string oferta;
  dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& f) {
    db::DataSet& ds = *static_cast<TF_PesquisaGlobal5&>(f).DBGrid1->DataSource()->GetDataSet();
    for (ds.First(); !ds.Eof(); ds.Next()) oferta += ds.FieldByName("Código Fechamento Comissão").AsString() + ",";
    EXPECT_TRUE(ds.Locate("Código Fechamento Comissão", db::Value(2)));
    return ui::mrOk;
  });
  Espera(naoFechada);
  EXPECT_THROW(D().SbtContaCorrenteClick(D().SbtContaCorrente), ui::EAbort);
  EXPECT_EQ(oferta, "1,2,");
  // A change of supplier drops the closings; without a supplier the lookups ask for one.
  C("ID_CONTA_CORRENTE_AGENTE").SetAsFloat(1);
  C("ID_CONTA_CORRENTE_ENTIDADE").SetAsFloat(11);
  C("CODIGO_FORNECEDOR").Clear();
  Espera("Informe o Fornecedor!");
  D().b_comissaoentidadeClick(D().b_comissaoentidade);
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

// The physical receipt: a reception of the supplier and company that no invoice took; an edited
// invoice keeps the one it stored.
TEST_F(NotaEntradaParte, PhysicalReceiptCheck) {
  Cadastros();
  Sql("INSERT INTO TALVO_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, NUMERO_NOTA_ENTRADA, SERIE,"
      " ID_ENTIDADE, DATA_RECEPCAO) VALUES (51, 1, 800, '1', 100, :d), (52, 1, 801, '1', 100, :d),"
      " (53, 1, 802, '1', 102, :d), (54, 2, 803, '1', 100, :d), (55, 1, 7, '1', 100, :d)",
      {db::Param{"d", db::Value(hoje), true}});
  Insere({.seq = 7, .numero = 7});  // takes reception 55 by its number and series
  Insere({.seq = 8, .numero = 900});
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_RECEPCAO_PRODUTO = 52 WHERE SEQUENCIAL_NOTA_ENTRADA = 8");
  const std::string recusa = "Recepção do Produto não informada no Sistema!";
  Nova();
  Digita(false, "10");
  for (const auto& [recepcao, aceita] : std::vector<std::pair<int, bool>>{{51, true}, {52, false}, {53, false},
                                                                          {54, false}, {55, false}}) {
    C("ID_RECEPCAO_PRODUTO").SetAsFloat(recepcao);
    if (aceita) {
      D().DBEdit16Exit(D().DBEdit16);
      EXPECT_EQ(C("ID_RECEPCAO_PRODUTO").AsInteger(), recepcao);
    } else {
      Espera(recusa);
      EXPECT_THROW(D().DBEdit16Exit(D().DBEdit16), ui::EAbort) << recepcao;
      EXPECT_TRUE(C("ID_RECEPCAO_PRODUTO").IsNull()) << recepcao;
    }
  }
  std::string oferta;
  dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& f) {
    db::DataSet& ds = *static_cast<TF_PesquisaGlobal5&>(f).DBGrid1->DataSource()->GetDataSet();
    for (ds.First(); !ds.Eof(); ds.Next()) oferta += ds.FieldByName("Código Recepção").AsString() + ",";
    return ui::mrCancel;
  });
  D().SpeedButton7Click(D().SpeedButton7);
  EXPECT_EQ(oferta, "51,");
  Q().Cancel();
  // Invoice 8 keeps its stored reception 52.
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(8)));
  Q().Edit();
  D().DBEdit16Exit(D().DBEdit16);
  EXPECT_EQ(C("ID_RECEPCAO_PRODUTO").AsInteger(), 52);
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

// The model exit: the model's id and description, the transport page of the transport models
// (leaving them clears the freight fields), an unknown model refused; the series formatted by the
// model.
TEST_F(NotaEntradaParte, ModelAndSeriesExits) {
  Cadastros();
  Sql("INSERT INTO TALVO_MAT.MODALIDADE_TRANSPORTE (ID_MODALIDADE_TRANSPORTE, CODIGO_MODALIDADE_TRANSPORTE, DESCRICAO,"
      " UTILIZA_PLACA) VALUES (1, 'RO', 'Rodoviário', 1)");
  Nova();
  const auto modelo = [&](const char* codigo) {
    C("CODIGO_MODELO_DOCUMENTO").SetAsString(codigo);
    D().DBEdtModeloDocumentoExit(D().DBEdit_Modelo);
  };
  modelo("57");
  EXPECT_EQ(C("ID_MODELO_DOCUMENTO_EFD").AsInteger(), 3);
  EXPECT_EQ(Campo("DESCRICAO_MODELO_DOCUMENTO"), "CT-e");
  EXPECT_TRUE(D().tbsTransporte->TabVisible());
  EXPECT_TRUE(D().DBEdit_ChaveAcessoNFe->Enabled());
  C("TIPO_FRETE").SetAsString("1");
  C("CODIGO_MODALIDADE_TRANSPORTE").SetAsString("RO");
  C("DESCRICAO_MODALIDADE_TRANSP").SetAsString("Rodoviário");
  modelo("55");
  EXPECT_EQ(C("ID_MODELO_DOCUMENTO_EFD").AsInteger(), 1);
  EXPECT_FALSE(D().tbsTransporte->TabVisible());
  for (const char* c : {"TIPO_FRETE", "CODIGO_MODALIDADE_TRANSPORTE", "DESCRICAO_MODALIDADE_TRANSP"})
    EXPECT_TRUE(C(c).IsNull()) << c;
  // A paper model locks the key box.
  modelo("01");
  EXPECT_EQ(C("ID_MODELO_DOCUMENTO_EFD").AsInteger(), 2);
  EXPECT_FALSE(D().DBEdit_ChaveAcessoNFe->Enabled());
  Espera("Modelo do Documento inválido ou não cadastrado!");
  EXPECT_THROW(modelo("99"), ui::EAbort);
  EXPECT_TRUE(C("ID_MODELO_DOCUMENTO_EFD").IsNull());
  EXPECT_TRUE(C("DESCRICAO_MODELO_DOCUMENTO").IsNull());
  modelo("");
  EXPECT_TRUE(C("ID_MODELO_DOCUMENTO_EFD").IsNull());

  // The series in the model's format "000"; a model without a format keeps it as typed.
  modelo("55");
  for (const auto& [digitada, formatada] :
       std::vector<std::pair<const char*, const char*>>{{"1", "001"}, {" 12", "012"}, {"120", "120"}}) {
    C("SERIE").SetAsString(digitada);
    D().DBEdit3Exit(D().DBEdit_Serie);
    EXPECT_EQ(Campo("SERIE"), formatada) << digitada;
  }
  modelo("57");
  C("SERIE").SetAsString("1");
  D().DBEdit3Exit(D().DBEdit_Serie);
  EXPECT_EQ(Campo("SERIE"), "1");
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

// A CT-e as the clerk types it on a new invoice: its category, the supplier by code, the model typed
// again, number, series, issue date and key, the towns of the freight; the save stores it.
TEST_F(NotaEntradaParte, NewCteTypedAndSaved) {
  Cadastros();
  Nova(30);
  Digita(false, "10");
  C("CODIGO_MODELO_DOCUMENTO").SetAsString("57");
  D().DBEdtModeloDocumentoExit(D().DBEdit_Modelo);
  C("NOTA_ENTRADA").SetAsFloat(30255);
  C("SERIE").SetAsString("1");
  D().DBEdit3Exit(D().DBEdit_Serie);
  C("DATA_EMISSAO").SetAsDateTime(hoje);
  const db::DateParts d = db::DecodeDateTime(hoje);
  char base[64];
  std::snprintf(base, sizeof base, "50%02d%02d04252011000110570010000302551%08d", d.year % 100, d.month, 30255);
  const std::string chave = std::string(base) + Modulo11(base, 9, false);
  C("CHAVE_ACESSO_NFE").SetAsString(chave);
  C("ORIGEM_FRETE").SetAsFloat(61);
  C("DESTINO_FRETE").SetAsFloat(60);
  C("TOTAL_PRODUTOS").SetAsFloat(0);
  C("VALOR_SERVICO").SetAsFloat(1650);
  C("VALOR_TOTAL").SetAsFloat(1650);
  D().Grava();
  EXPECT_EQ(messages->Pending(), 0u);
  auto st = session->Prepare(
      "SELECT CODIGO_FORNECEDOR, ID_MODELO_DOCUMENTO_EFD, NOTA_ENTRADA, CHAVE_ACESSO_NFE, SEQUENCIAL_TRANSPORTADORA"
      "  FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 30");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Column(0).AsInteger(), 10);
  EXPECT_EQ(st.Column(1).AsInteger(), 3);
  EXPECT_EQ(st.Column(2).AsInteger(), 30255);
  EXPECT_EQ(st.Column(3).AsString(), chave);
  EXPECT_EQ(st.Column(4).AsInteger(), 30);
}

}  // namespace
}  // namespace nota_entrada_teste
