/*
 * Asks whether to edit or generate the freight bills of one load list, then runs the chosen form
 * modally. The opener fills origem before OK is pressed, since the click reads the load list from
 * it. Generating hands origem on whole to the generation form. Editing first queries the load
 * list's bills, and the earliest one presets the company and the start of the period in the list
 * form. Both forms are published through a global pointer while they run.
 */
#include "freight/U_Nota_Faturada_CTRC.h"

#include <cmath>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "freight/U_Fretes_CTRC.h"
#include "freight/U_GerarFrete.h"
#include "platform/ui/Application.h"

TF_Nota_Faturada_CTRC* F_Nota_Faturada_CTRC = nullptr;

TF_Nota_Faturada_CTRC::TF_Nota_Faturada_CTRC(ui::Component* owner) : TFilter5(owner, "F_Nota_Faturada_CTRC") {
  SetCaption("Opções");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(300, 150);
  RadioGroup1 = new ui::RadioGroup(this, "RadioGroup1", this);
  RadioGroup1->SetBounds(12, 50, 276, 86);
  RadioGroup1->SetItems({"Editar CTRC", "Gerar CTRC"});
  Q_FreteCTRC.SetDatabase(&DataModule_Library->Database1);
  // The left join keeps bills without a trip. The order matters: the click handler takes the first
  // row as the earliest bill.
  Q_FreteCTRC.SQL().SetText(
      "SELECT /*PRG# 8372*/ F.ID_FRETE_CTRC, F.SITUACAO, F.NUMERO_CTRC, F.CODIGO_EMPRESA, F.DATA_EMISSAO,"
      "       V.DATA_FECHAMENTO_FRETE"
      "  FROM TALVO_PEC.FRETE_CTRC F"
      "  LEFT JOIN TALVO_VEN.VIAGEM_TRANSPORTADORA V ON V.ID_VIAGEM_TRANSPORTADORA = F.ID_VIAGEM_TRANSPORTADORA"
      " WHERE F.SEQUENCIAL_NOTA_SAIDA IN (SELECT N.SEQUENCIAL_NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA N"
      "                                    WHERE N.SEQUENCIAL_ROMANEIO = :sequencial_romaneio)"
      " ORDER BY F.DATA_EMISSAO, F.NUMERO_CTRC");
  OnShow = ui::Handler(this, &TF_Nota_Faturada_CTRC::FormShow);
  SpeedButton2->OnClick = ui::Handler(this, &TF_Nota_Faturada_CTRC::SpeedButton2Click);
}

void TF_Nota_Faturada_CTRC::FormShow(ui::Component*) { RadioGroup1->SetItemIndex(0); }

void TF_Nota_Faturada_CTRC::SpeedButton2Click(ui::Component* sender) {
  TFilter5::SpeedButton2Click(sender);
  const double romaneio = origem.romaneio;
  if (RadioGroup1->ItemIndex() == 1) {
    F_GerarFrete = GetApplication()->CreateForm<TF_GerarFrete>();
    F_GerarFrete->origem = origem;
    // Frees the form and clears the global on leaving the block, also when ShowModal throws.
    struct Libera {
      ~Libera() {
        ui::Free(F_GerarFrete);
        F_GerarFrete = nullptr;
      }
    } libera;
    F_GerarFrete->ShowModal();
    return;
  }
  Q_FreteCTRC.Close();
  Q_FreteCTRC.ParamByName("sequencial_romaneio").SetAsFloat(romaneio);
  Q_FreteCTRC.Open();
  auto* lista = ui::Form::Create<TF_Fretes_CTRC>(this);
  // The previous list is remembered and put back by the guard below, so a list already open keeps
  // its global pointer after this one is freed.
  TF_Fretes_CTRC* anterior = F_Fretes_CTRC;
  F_Fretes_CTRC = lista;
  struct Libera {
    TF_Fretes_CTRC* lista;
    TF_Fretes_CTRC* anterior;
    ~Libera() {
      ui::Free(lista);
      F_Fretes_CTRC = anterior;
    }
  } libera{lista, anterior};
  lista->editar_frete = true;
  // The list restricted to the bills of the load list's invoices.
  lista->Q_Fretes.SQL().Add("WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ");
  // The parameter is named by the line just added to the SQL, so the text has to come first.
  lista->Q_Fretes.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
  // Without bills, company and start date fall back to 0 instead of reading a missing row.
  const double empresa = Q_FreteCTRC.IsEmpty() ? 0 : Q_FreteCTRC.FieldByName("CODIGO_EMPRESA").AsFloat();
  const db::TDateTime inicio = Q_FreteCTRC.IsEmpty() ? 0 : Q_FreteCTRC.FieldByName("DATA_EMISSAO").AsDateTime();
  // The company box keeps the first bill's company (filled by the list's show).
  lista->cbEmpresa->SetItems({"(" + std::to_string(static_cast<int>(empresa)) + ")"});
  lista->cbEmpresa->SetItemObject(0, static_cast<int>(empresa));
  lista->cbEmpresa->SetItemIndex(0);
  // Floor drops the time of day: 46000.75 becomes 46000, the start of that day.
  lista->edtDataInicial->SetDate(std::floor(inicio));
  lista->edtDataFinal->SetDate(std::floor(DataHoraServidor()));
  lista->cbPendentes->SetChecked(true);
  lista->cbImpressos->SetChecked(true);
  lista->cbCancelados->SetChecked(true);
  lista->ShowModal();
}
